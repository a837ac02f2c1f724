#pragma once
// Keeps the enabled canvases, fits them to the output, lays them out, draws them over the world
// (order 100, after the render system's 0) and finds the graphics under a screen point.
//
// Draw order: canvases by sorting order (then the order they were enabled in); inside a canvas,
// depth first in sibling order, so later siblings draw above earlier ones. Hits go the other
// way: what is drawn last is hit first.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace gs {

class Engine;
class Canvas;
class GameObject;
class Graphic;
class ScreenPainter;

struct UIRaycastHit {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;
};

class UISystem : public System {
 public:
  explicit UISystem(Engine& engine);

  int order() const override { return frameOrder(FramePlace::UI); }
  void render(SDL_Renderer* renderer, int width, int height) override;

  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);
  // Root canvases in draw order.
  std::vector<Canvas*> canvases() const;

  // Fits every canvas to an output of that size and lays it out. Drawing and the event system
  // call it; call it yourself to read laid-out rectangles between frames.
  void prepare(int width, int height);
  void prepare();  // at the engine's output size

  // Graphics under the point (output pixels, origin bottom-left), topmost first.
  std::vector<UIRaycastHit> raycastAll(Vec2 screen) const;
  bool hitsAnything(Vec2 screen) const;

  // Draws every canvas with the painter.
  void paint(ScreenPainter& painter);

 private:
  Engine& mEngine;
  std::vector<Ref<Canvas>> mCanvases;
};

}  // namespace gs

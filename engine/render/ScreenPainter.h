#pragma once
// Drawing in screen space for the UI: pictures (plain, 9-slice, filled), plain rectangles and
// text, with nested clipping rectangles. Positions are screen pixels with the origin at the
// bottom-left, y up, or any space mapped to them by `transform` (a rotated or scaled widget).
//
// Use it inside a System::render call that runs after the render system (order() > 0):
//   ScreenPainter p(engine.system<RenderSystem>(), renderer, width, height);
//   p.drawImage({...}); p.drawText({...});
// What is drawn goes to SDL in order when flush() is called or the painter goes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/ImageGeometry.h"

struct SDL_Renderer;

namespace gs {

class RenderSystem;
class Sprite;

struct ImageDraw {
  const Sprite* sprite = nullptr;  // none: a rectangle of plain colour
  Rect rect;                       // in the space of `transform`
  Mat3 transform;                  // to screen pixels
  Color color = Color::white();
  ImageShape shape;
};

enum class VerticalAlign { Top, Middle, Bottom };

struct TextDraw {
  std::shared_ptr<Font> font;
  int size = 24;  // pixels; the picture is made at this size and placed 1:1 in `rect`'s space
  bool bold = false;
  std::string text;
  Color color = Color::white();
  Rect rect;  // in the space of `transform`
  Mat3 transform;
  TextAlign align = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = false;  // break lines at the rect's width
};

class ScreenPainter {
 public:
  ScreenPainter(RenderSystem& system, SDL_Renderer* renderer, int width, int height);
  ~ScreenPainter();
  ScreenPainter(const ScreenPainter&) = delete;
  ScreenPainter& operator=(const ScreenPainter&) = delete;

  int width() const { return mWidth; }
  int height() const { return mHeight; }

  void drawImage(const ImageDraw& image);
  void fillRect(Rect screenRect, Color color);
  // Returns the size of the text picture in rect units (zero when nothing was drawn).
  Vec2 drawText(const TextDraw& text);
  Vec2 measureText(const std::shared_ptr<Font>& font, int size, const std::string& text, bool bold = false,
                   int wrapWidth = 0);

  // Drawing is limited to the intersection of every pushed rectangle (screen pixels).
  void pushClip(Rect screenRect);
  void popClip();

  void flush();

 private:
  void applyClip();

  RenderSystem& mSystem;
  SDL_Renderer* mRenderer;
  int mWidth, mHeight;
  DrawList mList;
  std::vector<Rect> mClips;
  ImageMesh mMesh;
  std::vector<Vec2> mScreen;
  std::vector<Color32> mColors;
};

}  // namespace gs

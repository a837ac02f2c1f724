#pragma once
// A headless engine with a canvas, and helpers to press and drag through the real input path.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Str.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestSupport.h"

namespace gs::test {

inline EngineConfig sized(int w, int h) {
  EngineConfig c;
  c.width = w;
  c.height = h;
  return c;
}

struct UiFixture {
  explicit UiFixture(int width = 1920, int height = 1080) : h(sized(width, height)) {
    canvasObject = h.scene().createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    h.engine.system<UISystem>().prepare();
  }

  HeadlessEngine h;
  GameObject* canvasObject;
  Canvas* canvas;

  Engine& engine() { return h.engine; }
  Input& input() { return h.engine.system<Input>(); }
  EventSystem& events() { return h.engine.system<EventSystem>(); }
  void layout() { h.engine.system<UISystem>().prepare(); }

  // A child of `parent` (the canvas when null) with a rectangle: centre anchors, given size and place.
  GameObject* box(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    GameObject* go = (parent ? parent : canvasObject)->createChild(name);
    auto* rt = go->addComponent<RectTransform>();
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    return go;
  }

  // The screen point at the centre of an object's rectangle.
  Vec2 centreOf(GameObject* go) {
    layout();
    return rectOf(*go).worldRect().center();
  }

  void tap(Vec2 p, int finger = 0) {
    input().pointerDown(finger, p);
    h.frames(1);
    input().pointerUp(finger, p);
    h.frames(1);
  }
  // Press at `from`, move in `steps` frames to `to`, release there.
  void drag(Vec2 from, Vec2 to, int steps = 5, int finger = 0, bool release = true) {
    input().pointerDown(finger, from);
    h.frames(1);
    for (int i = 1; i <= steps; ++i) {
      input().pointerMove(finger, Vec2::lerp(from, to, static_cast<float>(i) / steps));
      h.frames(1);
    }
    if (release) {
      input().pointerUp(finger, to);
      h.frames(1);
    }
  }
};

}  // namespace gs::test

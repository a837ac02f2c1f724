#pragma once
// A headless engine drawing into an off-screen target, with a camera at the origin
// (orthographic size 0.5: one world unit is 100 pixels), and helpers to make pictures and read pixels.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Str.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestSupport.h"

namespace gs {
// So failing pixel checks print readable colours.
inline std::ostream& operator<<(std::ostream& os, Color32 c) {
  return os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace gs

namespace gs::test {

inline EngineConfig outputConfig(int w, int h) {
  EngineConfig c;
  c.width = w;
  c.height = h;
  return c;
}

struct RenderFixture {
  static constexpr int W = 200, H = 100;
  HeadlessEngine h{outputConfig(W, H)};
  OffscreenTarget target{W, H};
  Camera* camera = nullptr;

  RenderFixture() {
    GameObject* camObj = scene().createObject("Main Camera");
    camObj->setTag("MainCamera");
    camObj->transform().setPosition(Vec3(0, 0, -10));
    camera = camObj->addComponent<Camera>();
    camera->setOrthographicSize(0.5f);  // 100 px per unit on a 100 px high target
    camera->setBackgroundColor(Color::black());
  }
  Scene& scene() { return h.scene(); }
  RenderSystem& rs() { return h.engine.system<RenderSystem>(); }

  void draw() {
    h.frames(1);
    target.clear(Color(1, 0, 1, 1));  // anything not overdrawn shows as magenta
    h.engine.render(target.renderer(), W, H);
  }
  // Screen pixel with the origin at the bottom-left, as RGBA bytes.
  Color32 at(int x, int y) const {
    uint32_t v = target.pixelRGBA(x, H - 1 - y);
    return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
  }
  // The pixel under a world point.
  Color32 atWorld(Vec2 p) const {
    Vec3 s = camera->WorldToScreenPoint(Vec3(p, 0));
    return at(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  SpriteRenderer* addSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 pos = {},
                            Transform* parent = nullptr) {
    GameObject* o = scene().createObject(name, parent);
    o->transform().setLocalPosition(pos);
    return o->addComponent<SpriteRenderer>(std::move(sprite));
  }
};

// A one-colour square picture, `px` pixels on a side, centre pivot, 100 px per unit.
inline std::shared_ptr<Sprite> solidSprite(int px, Color32 c, Vec2 pivot = {0.5f, 0.5f}) {
  return Sprite::whole(std::make_shared<Texture2D>(px, px, c), pivot);
}

inline bool near(Color32 a, Color32 b, int tol = 3) {
  auto d = [](uint8_t x, uint8_t y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol && d(a.a, b.a) <= tol;
}

constexpr Color32 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

}  // namespace gs::test

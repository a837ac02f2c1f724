/*
 * Maps a camera's world view onto output pixels and back. The viewport fractions become a pixel
 * rectangle, which supplies the aspect ratio unless one is set; both shape the matrix that the
 * point conversions apply directly or inverted. It is rebuilt on each call, so transform and
 * output changes need no notification.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace gs {

Camera::~Camera() {
  if (mSystem) mSystem->removeCamera(this);
}

void Camera::onEnable() { engine().system<RenderSystem>().addCamera(this); }

void Camera::onDisable() {
  if (mSystem) mSystem->removeCamera(this);
}

Rect Camera::pixelRect(int outputWidth, int outputHeight) const {
  float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
  // Edges are clamped rather than the size: x -0.5 with width 1 on an 800-pixel output covers 0 to
  // 400.
  float x0 = clamp01(mRect.x) * w, y0 = clamp01(mRect.y) * h;
  float x1 = clamp01(mRect.xMax()) * w, y1 = clamp01(mRect.yMax()) * h;
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int Camera::pixelWidth() const {
  return static_cast<int>(pixelRect(engine().screenWidth(), engine().screenHeight()).width + 0.5f);
}

int Camera::pixelHeight() const {
  return static_cast<int>(pixelRect(engine().screenWidth(), engine().screenHeight()).height + 0.5f);
}

float Camera::aspectFor(int outputWidth, int outputHeight) const {
  if (mAspect > 0) return mAspect;
  Rect r = pixelRect(outputWidth, outputHeight);
  return r.height > 0 ? r.width / r.height : 1.0f;
}

float Camera::aspect() const { return aspectFor(engine().screenWidth(), engine().screenHeight()); }

Mat3 Camera::worldToScreenMatrix(int outputWidth, int outputHeight) const {
  Rect vp = pixelRect(outputWidth, outputHeight);
  // Keeps the divisions below finite when the size is zero or negative.
  float halfH = mSize > 1e-6f ? mSize : 1e-6f;
  float halfW = halfH * aspectFor(outputWidth, outputHeight);
  Mat3 pose = Mat3::trs(transform().position().xy(), transform().rotation(), {1, 1});
  // Size 5 in a viewport 1000 pixels high gives 1000 / 10 = 100 pixels per world unit; a set
  // aspect changes only the horizontal scale.
  Mat3 toPixels = Mat3::trs(vp.center(), 0, {vp.width / (2 * halfW), vp.height / (2 * halfH)});
  return toPixels * pose.inverse();
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Mat3 inv = worldToScreenMatrix(engine().screenWidth(), engine().screenHeight()).inverse();
  return Vec3(inv.point(screen.xy()), transform().position().z + screen.z);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Mat3 m = worldToScreenMatrix(engine().screenWidth(), engine().screenHeight());
  return Vec3(m.point(world.xy()), world.z - transform().position().z);
}

Camera* Camera::main(Engine& engine) {
  RenderSystem* sys = engine.findSystem<RenderSystem>();
  if (!sys) return nullptr;
  // Among several tagged cameras, the earliest in the system's list wins.
  for (Camera* c : sys->cameras())
    if (c->gameObject()->compareTag("MainCamera")) return c;
  return sys->cameras().empty() ? nullptr : sys->cameras().front();
}

}  // namespace gs

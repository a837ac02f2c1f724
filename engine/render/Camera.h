#pragma once
// An orthographic camera. Its pose comes from its transform's world position and rotation, so
// rotating the transform about any point tilts the view; scale is ignored. The orthographic size
// is half the visible height in world units.
//
// Screen positions are output pixels with the origin at the bottom-left, y up. The conversions
// use the engine's output size (Engine::screenWidth/screenHeight).
#include <cstdint>

#include "engine/core/GameObject.h"  // completes the types Component.h leaves open
#include "engine/core/Math.h"

namespace gs {

class RenderSystem;

class Camera : public Component {
 public:
  enum class ClearFlags { SolidColor, Nothing };

  ~Camera() override;

  float orthographicSize() const { return mSize; }
  void setOrthographicSize(float size) { mSize = size; }
  // Width over height: the viewport's unless set.
  float aspect() const;
  void setAspect(float aspect) { mAspect = aspect; }
  void resetAspect() { mAspect = 0; }

  Color backgroundColor() const { return mBackground; }
  void setBackgroundColor(Color c) { mBackground = c; }
  ClearFlags clearFlags() const { return mClear; }
  void setClearFlags(ClearFlags f) { mClear = f; }
  // Cameras draw in increasing depth.
  float depth() const { return mDepth; }
  void setDepth(float d) { mDepth = d; }
  // The part of the output drawn into, as fractions (0, 0, 1, 1 is all of it).
  Rect rect() const { return mRect; }
  void setRect(Rect r) { mRect = r; }
  // Object layers this camera draws (bit n: layer n).
  uint32_t cullingMask() const { return mCullingMask; }
  void setCullingMask(uint32_t mask) { mCullingMask = mask; }

  // The viewport on an output of that size, in screen pixels.
  Rect pixelRect(int outputWidth, int outputHeight) const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspectFor(int outputWidth, int outputHeight) const;
  Mat3 worldToScreenMatrix(int outputWidth, int outputHeight) const;

  // z: screen z is the distance in front of the camera (world z minus the camera's z).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  // The enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main(Engine& engine);

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class RenderSystem;
  RenderSystem* mSystem = nullptr;
  uint64_t mSeq = 0;
  float mSize = 5.0f;
  float mAspect = 0;  // 0: from the viewport
  Color mBackground{0.19f, 0.30f, 0.47f, 1.0f};
  ClearFlags mClear = ClearFlags::SolidColor;
  float mDepth = 0;
  Rect mRect{0, 0, 1, 1};
  uint32_t mCullingMask = 0xFFFFFFFFu;
};

}  // namespace gs

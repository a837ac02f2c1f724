// Clip files: read, then every curve and sprite track sampled across and beyond the clip.
#include "engine/anim/AnimationClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::fuzz::quiet();
  std::string error;
  auto clip = gs::AnimationClip::fromJson(gs::fuzz::text(data, size), "fuzz", &error);
  if (!clip) return 0;
  const float length = clip->length();
  const float times[] = {-1.0f, 0.0f, length * 0.5f, length, length * 2.0f + 1.0f};
  for (const auto& b : clip->floatBindings())
    for (float t : times) (void)b.curve.evaluate(t);
  for (const auto& b : clip->spriteBindings())
    for (float t : times) (void)clip->spriteKeyAt(b, t, nullptr);
  return 0;
}

// Animator controllers with their inline clips.
#include "engine/anim/AnimatorController.h"
#include "tests/fuzz/FuzzSupport.h"

// Parses arbitrary bytes as an animator controller and discards the result, so only the reading
// itself is exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::fuzz::quiet();
  std::string error;
  auto controller = gs::AnimatorController::fromJson(gs::fuzz::text(data, size), "fuzz", nullptr, &error);
  (void)controller;
  return 0;
}

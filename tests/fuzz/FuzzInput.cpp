// Input scripts: loaded into a fresh input system, then played for a few frames.
#include "engine/input/Input.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::Engine& engine = gs::fuzz::engine();
  gs::Input input(engine);
  if (input.loadScript(gs::fuzz::text(data, size), "fuzz.json")) {
    for (int i = 0; i < 4; ++i) {
      engine.frame(1.0f / 60.0f);
      input.onPhase(gs::FramePhase::Input);
      for (const auto& t : input.touches()) (void)t;
    }
  }
  return 0;
}

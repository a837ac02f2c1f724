// Panel files: read, then built into the scene of a headless engine, run for a frame and
// removed again.
#include "engine/core/SceneManager.h"
#include "engine/template/Panel.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::Engine& engine = gs::fuzz::engine();
  std::string error;
  auto panel = gs::Panel::fromJson(gs::fuzz::text(data, size), "fuzz.json", &error);
  if (!panel) return 0;
  gs::GameObject* root = panel->instantiate(engine.scenes().activeScene(), &error);
  engine.frame(1.0f / 60.0f);
  if (root) engine.scenes().destroy(root);
  engine.frame(1.0f / 60.0f);
  return 0;
}

#include <SDL.h>

#include "engine/app/Backend.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/render/OffscreenTarget.h"

namespace gs {
namespace {

// No window and no event source: input comes only from a script. Every frame lasts 1/60 s,
// so a run with the same seed and input is the same run.
class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(const AppOptions& o) : mTarget(o.width, o.height) {}
  bool ok() const override { return mTarget.valid(); }
  SDL_Renderer* renderer() const override { return mTarget.renderer(); }
  int width() const override { return mTarget.width(); }
  int height() const override { return mTarget.height(); }
  bool pollEvents(Engine& engine) override {
    engine.setScreenSize(mTarget.width(), mTarget.height());
    return true;
  }
  void present() override {}
  float frameTime() override { return 1.0f / 60.0f; }

 private:
  OffscreenTarget mTarget;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(const AppOptions& options) {
  return std::make_unique<HeadlessBackend>(options);
}

}  // namespace gs

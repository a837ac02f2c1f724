#include "engine/app/Application.h"

#include "engine/core/AppLifecycle.h"

#include <SDL.h>

#include <chrono>

#include "engine/app/AppEvents.h"
#include "engine/app/Backend.h"
#include "engine/core/AppLifecycle.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/DataDirectory.h"
#include "engine/render/OffscreenTarget.h"

namespace gs {

Application::Application(const AppOptions& options) : mOptions(options) {
  mBackend = mOptions.headless ? makeHeadlessBackend(mOptions) : makeWindowBackend(mOptions);
  if (!mBackend->ok() && !mOptions.headless) {
    Log::warning("Application: no window could be opened; running headless");
    mOptions.headless = true;
    mBackend = makeHeadlessBackend(mOptions);
  }
  EngineConfig config;
  config.headless = mOptions.headless;
  config.seed = mOptions.seedGiven
                    ? mOptions.seed
                    : (mOptions.headless ? 1u
                                         : static_cast<uint64_t>(
                                               std::chrono::steady_clock::now().time_since_epoch().count()));
  config.dataDir = resolveDataDirectory(mOptions.dataDir);
  config.assetsDir = mOptions.assetsDir;
  config.width = mBackend->width();
  config.height = mBackend->height();
  config.settings = mOptions.settings;
  mEngine = std::make_unique<Engine>(config);
  mOk = mBackend->ok();
  if (!mOptions.inputFile.empty() && !mEngine->system<Input>().loadScriptFile(mOptions.inputFile)) {
    mExitCode = 2;
    mOk = false;
  }
  // A headless run's frames are all 1/60 s; a window's are as long as the screen takes, so
  // their lengths go into the recording.
  if (!mOptions.recordFile.empty()) mEngine->system<Input>().startRecording(mOptions.recordFile, !mOptions.headless);
}

Application::~Application() {
  mEngine.reset();  // objects and systems go before the renderer they drew with
  mBackend.reset();
}

bool Application::step() {
  if (!mBackend->pollEvents(*mEngine)) return false;
  Input& input = mEngine->system<Input>();
  const long long frame = mEngine->time().frameCount();
  // A recording's frame lengths replace the backend's, so a playback runs the recorded game time.
  const float frameTime = input.scriptFrameTime(frame).value_or(mBackend->frameTime());
  input.recordFrameTime(frame, frameTime);
  mEngine->frame(frameTime);
  // A headless run draws only the frames a screenshot is taken of: nobody sees the others, and
  // the software rasteriser costs more than the frame itself.
  if (!mOptions.headless || screenshotDue()) {
    drawFrame();
    takeScreenshotIfDue();
    mBackend->present();
  }
  if (mEngine->quitRequested()) return false;
  if (mOptions.frames >= 0 && mEngine->time().frameCount() >= mOptions.frames) return false;
  return true;
}

void Application::injectAppEvent(AppEvent event) { passAppEvent(*mEngine, event); }

void Application::drawFrame() {
  SDL_Renderer* r = mBackend->renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  mEngine->render(r, mBackend->width(), mBackend->height());
}

bool Application::screenshotDue() const {
  if (mOptions.screenshotFile.empty() || mScreenshotTaken) return false;
  long long frame = mEngine->time().frameCount();  // frames finished so far
  return mOptions.screenshotFrame >= 0 ? frame >= mOptions.screenshotFrame
                                       : (mOptions.frames >= 0 && frame >= mOptions.frames);
}

void Application::takeScreenshotIfDue() {
  if (!screenshotDue()) return;
  mScreenshotTaken = true;
  if (saveRendererPng(mBackend->renderer(), mBackend->width(), mBackend->height(), mOptions.screenshotFile))
    Log::info("Screenshot: wrote " + mOptions.screenshotFile);
  else
    mExitCode = 1;
}

int Application::run() {
  if (!mOk) return mExitCode ? mExitCode : 1;
  if (mEngine->quitRequested()) return mEngine->exitCode();  // the first scene refused to start
  while (step()) {
  }
  // Listeners (the host's "Exit", which writes the save) hear of the end before anything goes.
  mEngine->system<AppLifecycle>().deliverNow(AppEvent::WillQuit);
  if (Input* input = mEngine->findSystem<Input>(); input && input->recording()) input->stopRecording();
  // A window closed before the screenshot frame still leaves a picture of the last frame.
  if (!mOptions.screenshotFile.empty() && !mScreenshotTaken) {
    mOptions.screenshotFrame = 0;
    if (mOptions.headless) drawFrame();  // the last frame was not drawn
    takeScreenshotIfDue();
  }
  return mEngine->exitCode() != 0 ? mEngine->exitCode() : mExitCode;
}

}  // namespace gs

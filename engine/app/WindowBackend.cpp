/*
 * Opens an SDL window with a renderer and runs its side of each frame. The constructor sets up
 * video, window and renderer in turn and stops at the first step it cannot do without, leaving
 * ok() false; the destructor undoes only what was made. pollEvents() applies the game's display
 * wishes, then drains the events and passes the screen size on, while present() shows the frame
 * and waits out the frame-rate limit. Sizes are kept in both output pixels and window points,
 * because drawing and input use pixels while mouse events arrive in points.
 */
#include <SDL.h>

#include "engine/app/AppEvents.h"
#include "engine/app/Backend.h"
#include "engine/app/DisplayControl.h"
#include "engine/app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevices.h"

namespace gs {
namespace {

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(const AppOptions& o) {
    // One input path: touches stay touches and the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::error(str("Window: SDL video is not available: ", SDL_GetError()));
      return;
    }
    mVideo = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    mWindow = SDL_CreateWindow("Gutshot", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!mWindow) {
      Log::error(str("Window: cannot open a window: ", SDL_GetError()));
      return;
    }
    // The accelerated renderer also waits for the display's refresh. The software fallback below
    // is created without that flag, so there only the frame-rate limit slows the loop from this
    // side.
    mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!mRenderer) {
      Log::warning(str("Window: no GPU renderer (", SDL_GetError(), "); drawing in software"));
      mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!mRenderer) {
      Log::error(str("Window: no renderer at all: ", SDL_GetError()));
      return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(mRenderer, &info) == 0) Log::info(str("Window: renderer ", info.name));
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    // Needs both window and renderer, so it comes after their checks.
    updateSize();
    // Starts the clock here so that the first frameTime() does not count the time spent opening
    // the window.
    mLastTicks = SDL_GetPerformanceCounter();
  }

  // Takes things down in reverse order of creation: the renderer belongs to the window, and both
  // need the video subsystem.
  ~WindowBackend() override {
    if (mRenderer) {
      RenderDevices::forget(mRenderer);  // textures still alive must not free theirs through it
      SDL_DestroyRenderer(mRenderer);
    }
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  // The renderer is made last, so having one means that video and window succeeded too.
  bool ok() const override { return mRenderer != nullptr; }
  SDL_Renderer* renderer() const override { return mRenderer; }
  int width() const override { return mWidth; }
  int height() const override { return mHeight; }

  // A close request does not stop the loop: the remaining events are still handled, and false is
  // returned at the end.
  bool pollEvents(Engine& engine) override {
    Input& input = engine.system<Input>();
    // Comes before the events so that an F11 press in this batch acts on the state the game's
    // request left, and not the other way round.
    applyDisplayControl(engine.system<DisplayControl>());
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      // Passing on a lifecycle event does not use it up; the same event still goes through the
      // chain below.
      if (auto lifecycle = appEventOf(e)) passAppEvent(engine, *lifecycle);
      if (e.type == SDL_QUIT) open = false;
      else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
      else if (e.type == SDL_WINDOWEVENT &&
               (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)) {
        // Later mouse events in the same batch are then scaled with the new size.
        updateSize();
      } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                 (e.key.keysym.sym == SDLK_F11 ||
                  (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
        // These key presses are kept from the game's input. Key repeats are not caught here, so
        // holding F11 toggles once.
        toggleFullscreen();
      } else {
        scaleMouse(e);
        input.handleSdlEvent(e, mWidth, mHeight);
      }
    }
    // Set after the loop, so a resize or toggle handled in this batch already counts for the
    // coming frame.
    engine.setScreenSize(mWidth, mHeight);
    return open;
  }

  void present() override {
    SDL_RenderPresent(mRenderer);
    waitForTheFrameRateLimit();
  }

  // Returns the real time since the last call, with no upper limit: a long stall comes back as one
  // long frame.
  float frameTime() override {
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(double(now - mLastTicks) / double(SDL_GetPerformanceFrequency()));
    mLastTicks = now;
    return dt;
  }

 private:
  // Must run after each change of the window's size, or drawing and mouse positions use old
  // numbers.
  void updateSize() {
    // Draw in output pixels (high-DPI screens have more of them than window points).
    if (SDL_GetRendererOutputSize(mRenderer, &mWidth, &mHeight) != 0) SDL_GetWindowSize(mWindow, &mWidth, &mHeight);
    SDL_GetWindowSize(mWindow, &mPointsW, &mPointsH);
  }
  // Mouse events come in window points; input wants output pixels.
  void scaleMouse(SDL_Event& e) const {
    // Nothing to do when points and pixels agree; the zero check also guards the divisions. With
    // 1280x720 points on 2560x1440 pixels both factors are 2, so a click at 100,50 becomes
    // 200,100.
    if (mPointsW <= 0 || mPointsH <= 0 || (mPointsW == mWidth && mPointsH == mHeight)) return;
    float sx = float(mWidth) / float(mPointsW), sy = float(mHeight) / float(mPointsH);
    if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
      e.button.x = int(e.button.x * sx);
      e.button.y = int(e.button.y * sy);
    } else if (e.type == SDL_MOUSEMOTION) {
      e.motion.x = int(e.motion.x * sx);
      e.motion.y = int(e.motion.y * sy);
    }
  }
  // The game's asks (DisplayControl) reach the window at the start of a frame; what the window
  // is goes back, so a settings switch shows an F11 press too.
  void applyDisplayControl(DisplayControl& display) {
    // The request names a state while the window call is a toggle, so a request for the state
    // already in force must be skipped or it would undo it.
    if (auto full = display.takeFullscreenRequest(); full && *full != isFullscreen()) toggleFullscreen();
    display.reportFullscreen(isFullscreen());
    // Copied because present() is not given the engine and could not ask for it.
    mFrameRateLimit = display.frameRateLimit();
  }
  // Busy time runs from the end of the previous wait to now and includes any time spent
  // presenting. The delay is cut to whole milliseconds: at a limit of 60 with 10 ms busy, 6.67 ms
  // becomes 6.
  void waitForTheFrameRateLimit() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double busy = double(now - mLastPresent) / double(SDL_GetPerformanceFrequency());
    const double wait = DisplayControl::waitSeconds(mFrameRateLimit, busy);
    if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    // Read again after the delay, so the wait is not counted as work in the next frame.
    mLastPresent = SDL_GetPerformanceCounter();
  }
  // SDL's desktop-fullscreen value includes the plain fullscreen bit, so this test is true for
  // either kind.
  bool isFullscreen() const { return (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
  void toggleFullscreen() {
    Uint32 f = SDL_GetWindowFlags(mWindow);
    bool full = (f & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    updateSize();
  }

  // Remembers that the subsystem was started, so the destructor does not quit one that failed to
  // start.
  bool mVideo = false;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  int mWidth = 0, mHeight = 0, mPointsW = 0, mPointsH = 0;
  Uint64 mLastTicks = 0;
  Uint64 mLastPresent = 0;
  int mFrameRateLimit = 0;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const AppOptions& options) {
  return std::make_unique<WindowBackend>(options);
}

}  // namespace gs

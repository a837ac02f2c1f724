#pragma once
// The engine instance: configuration, time, the scene manager and the engine-wide systems.
// Everything a component needs is reached from it (component.engine()); there is no global one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace gs {

struct EngineConfig {
  bool headless = true;
  uint64_t seed = 1;
  std::string dataDir;    // saves and preferences
  std::string assetsDir;  // generated and copied assets
  int width = 1280;       // output size in pixels
  int height = 720;
  // Free-form settings from the command line (--variant g2 and the like), by name.
  std::vector<std::pair<std::string, std::string>> settings;
  std::string setting(const std::string& key, const std::string& fallback = {}) const;
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& config() const { return mConfig; }
  Time& time() { return mTime; }
  const Time& time() const { return mTime; }
  SceneManager& scenes() { return mScenes; }

  template <class T>
  T& system() { return mSystems.get<T>(); }
  template <class T>
  T* findSystem() const { return mSystems.find<T>(); }

  // The output size in pixels (window or off-screen target).
  int screenWidth() const { return mScreenWidth; }
  int screenHeight() const { return mScreenHeight; }
  void setScreenSize(int w, int h) { mScreenWidth = w; mScreenHeight = h; }

  // One frame of the loop, given the real time since the last one.
  void frame(float realDelta);
  // Lets every system draw; the caller owns clearing and presenting.
  void render(SDL_Renderer* renderer, int width, int height);

  // Raised by every system set of the engine and its scenes when a system comes or goes.
  bool& systemListStale() { return mSystemListStale; }

  // The most fixed steps one frame runs; game time owed beyond them is dropped.
  static constexpr int kMaxFixedStepsPerFrame = 5;

  // Ends the loop after this frame; a non-zero code is the program's exit status.
  void quit(int exitCode = 0) {
    mQuit = true;
    if (exitCode != 0) mExitCode = exitCode;
  }
  bool quitRequested() const { return mQuit; }
  int exitCode() const { return mExitCode; }

 private:
  using SystemList = std::vector<System*>;
  void runPhase(FramePhase phase);
  // Engine and scene systems in frame order, sorted again only after a change. Walks hold the
  // list they started with, so a system created during a phase does not disturb them.
  std::shared_ptr<const SystemList> frameSystems();

  EngineConfig mConfig;
  Time mTime;
  bool mSystemListStale = true;
  std::shared_ptr<const SystemList> mFrameSystems;
  SystemSet<Engine> mSystems;
  SceneManager mScenes;
  int mScreenWidth, mScreenHeight;
  bool mQuit = false;
  int mExitCode = 0;
};

}  // namespace gs

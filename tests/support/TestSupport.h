#pragma once
// Helpers shared by the test programs.
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace gs::test {

// A fresh, empty folder under the system's temporary directory, removed at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return mPath; }
  std::string file(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

// Where tests may leave files for a person to look at (screenshots).
std::string outputDir();
// The build's generated asset folder.
std::string assetsDir();
// The source tree.
std::string sourceDir();

// A headless engine with the frame time fixed at 1/60 s.
struct HeadlessEngine {
  explicit HeadlessEngine(EngineConfig config = {});
  Engine engine;
  float frameTime = 1.0f / 60.0f;
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(frameTime);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void seconds(float s) { frames(static_cast<int>(s / frameTime + 0.5f)); }
  Scene& scene();
};

}  // namespace gs::test

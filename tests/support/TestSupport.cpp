/*
 * Gives test programs a scratch folder, folder paths that environment variables can override, and
 * a headless engine. The asset folder is settled before the engine exists: withDefaults fills an
 * empty assetsDir while the config is on its way into the Engine constructor, and it forces
 * headless whatever the caller passed.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/core/Scene.h"

namespace gs::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  // create_directory returns true only if it made the folder itself, so a name already taken leads
  // to another try instead of two tests sharing one folder.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("gutshot-test-" + std::to_string(rd()) + std::to_string(attempt));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      mPath = p.string();
      return;
    }
  }
  mPath = (fs::temp_directory_path() / "gutshot-test-fallback").string();
  fs::create_directories(mPath);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(mPath, ec);
}

static std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  // A variable set to an empty string counts as unset.
  return v && *v ? std::string(v) : fallback;
}

std::string outputDir() {
  std::string d = envOr("GUTSHOT_TEST_OUT", (fs::temp_directory_path() / "gutshot-test-output").string());
  std::error_code ec;
  fs::create_directories(d, ec);
  return d;
}

std::string assetsDir() { return envOr("GUTSHOT_ASSETS", "assets"); }
std::string sourceDir() { return envOr("GUTSHOT_SOURCE", "."); }

static EngineConfig withDefaults(EngineConfig c) {
  c.headless = true;
  if (c.assetsDir.empty()) c.assetsDir = assetsDir();
  return c;
}

HeadlessEngine::HeadlessEngine(EngineConfig config) : engine(withDefaults(std::move(config))) {}

Scene& HeadlessEngine::scene() { return engine.scenes().activeScene(); }

}  // namespace gs::test

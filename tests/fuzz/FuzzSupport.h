#pragma once
// Shared by the fuzz targets: the input as text, a quiet log, one headless engine per process
// and a scratch folder emptied for every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace gs::fuzz {

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Errors are what bad input is expected to cause: printing each would only slow the search.
inline void quiet() {
  static const bool once = [] {
    Log::setEnabled(false);
    return true;
  }();
  (void)once;
}

// The build's assets (GUTSHOT_ASSETS), so that what an input names can be found.
inline Engine& engine() {
  static std::unique_ptr<Engine> e = [] {
    quiet();
    EngineConfig config;
    config.headless = true;
    const char* assets = std::getenv("GUTSHOT_ASSETS");
    config.assetsDir = assets ? assets : "";
    return std::make_unique<Engine>(config);
  }();
  return *e;
}

// An empty folder of this process (in memory where the system has one).
inline std::string scratchFolder() {
  namespace fs = std::filesystem;
  // Removed again when the fuzzer ends its run (it leaves through exit()).
  struct Folder {
    fs::path path;
    ~Folder() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  };
  static const Folder folder{(fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                             ("gutshot-fuzz-" + std::to_string(static_cast<long long>(::getpid())))};
  const fs::path& root = folder.path;
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root, ec);
  return root.string();
}

}  // namespace gs::fuzz

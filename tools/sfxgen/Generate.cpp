/*
 * Synthesises the whole catalog on a small pool of threads and collects what was written and what
 * failed. Workers claim the next index from an atomic counter until the entries run out, and the
 * calling thread works too, so a count of 0 or 1 starts no extra thread. A failed write does not
 * stop the others.
 */
#include "tools/sfxgen/Generate.h"

#include <atomic>
#include <filesystem>
#include <thread>

#include "tools/sfxgen/Catalog.h"

namespace gs::sfx {

GenerateResult generateAll(const std::string& outDir, unsigned threads) {
  namespace fs = std::filesystem;
  GenerateResult result;
  const auto& entries = catalog();
  fs::path dir = fs::path(outDir) / "Audio";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    result.errors.push_back("cannot create " + dir.string() + ": " + ec.message());
    return result;
  }
  // Sized before the threads start, so a worker touches only the slots of the index it claimed and
  // needs no lock. The errors are merged after the joins.
  result.written.resize(entries.size());
  std::vector<std::string> errors(entries.size());
  std::atomic<size_t> next{0};
  // Each clip owns its generator, so the bytes do not depend on which thread made it.
  auto work = [&] {
    for (size_t i = next++; i < entries.size(); i = next++) {
      const Entry& e = entries[i];
      Sound s = e.make();
      std::vector<uint8_t> bytes = encodeWav(s);
      fs::path file = dir / (std::string(e.name) + ".wav");
      if (!writeFile(file.string(), bytes)) errors[i] = "cannot write " + file.string();
      result.written[i] = {e.name, static_cast<int>(s.channels.size()), s.seconds(), bytes.size(), s.loop};
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  for (std::string& e : errors) {
    if (!e.empty()) result.errors.push_back(std::move(e));
  }
  return result;
}

}  // namespace gs::sfx

// sfxgen OUTDIR: synthesises every sound clip the game plays into OUTDIR/Audio/<name>.wav.
// sfxgen --list: prints the clip names, one a line.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/sfxgen/Catalog.h"
#include "tools/sfxgen/Generate.h"

int main(int argc, char** argv) {
  using namespace gs::sfx;
  if (argc != 2 || std::string(argv[1]).empty() || std::string(argv[1]) == "--help") {
    std::fprintf(stderr, "usage: sfxgen OUTDIR   writes OUTDIR/Audio/<name>.wav for every clip\n"
                         "       sfxgen --list   prints the clip names\n");
    return 2;
  }
  if (std::string(argv[1]) == "--list") {
    for (const Entry& e : catalog()) std::printf("%s\n", e.name);
    return 0;
  }
  auto start = std::chrono::steady_clock::now();
  unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  GenerateResult r = generateAll(argv[1], threads);
  for (const std::string& e : r.errors) std::fprintf(stderr, "sfxgen: %s\n", e.c_str());
  if (!r.errors.empty()) return 1;
  size_t total = 0;
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const Written& w : r.written) total += w.bytes;
  std::printf("sfxgen: %zu clips, %.1f MB, %.1f s on %u threads\n", r.written.size(), total / 1e6, elapsed, threads);
  return 0;
}

// sfxgen OUTDIR: synthesises every sound clip the game plays into OUTDIR/Audio/<name>.wav.
// sfxgen --markdown OUTDIR: the same, then prints the clip table of docs/sound.md.
// sfxgen --list: prints the clip names, one a line.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/sfxgen/Catalog.h"
#include "tools/sfxgen/Generate.h"

namespace {

// Returns 2 for a bad command line, so callers can tell it from the 1 of a failed generation.
int usage() {
  std::fprintf(stderr,
               "usage: sfxgen OUTDIR              writes OUTDIR/Audio/<name>.wav for every clip\n"
               "       sfxgen --markdown OUTDIR   the same, then prints the table of clips\n"
               "       sfxgen --list              prints the clip names\n");
  return 2;
}

const char* kindName(gs::sfx::Kind k) {
  switch (k) {
    case gs::sfx::Kind::Music: return "music loop";
    case gs::sfx::Kind::Ambience: return "ambience loop";
    case gs::sfx::Kind::Effect: return "effect";
  }
  // Reached only by a value outside the enumerators. With no default case, a compiler that checks
  // enum switches can point out a new Kind.
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace gs::sfx;
  std::string first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--list") {
    for (const Entry& e : catalog()) std::printf("%s\n", e.name);
    return 0;
  }
  bool markdown = argc == 3 && first == "--markdown";
  // A lone argument starting with '-' is refused, so a mistyped option does not become a folder
  // name. "--markdown" without a folder ends here too.
  if (!(argc == 2 && !first.empty() && first[0] != '-') && !markdown) return usage();
  std::string outDir = argv[argc - 1];
  // Catches an empty folder after --markdown; the single-argument form has already refused one.
  if (outDir.empty()) return usage();

  auto start = std::chrono::steady_clock::now();
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1; the cap is
  // 8.
  unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  GenerateResult r = generateAll(outDir, threads);
  for (const std::string& e : r.errors) std::fprintf(stderr, "sfxgen: %s\n", e.c_str());
  // Every error is printed before leaving, and neither table nor summary follows.
  if (!r.errors.empty()) return 1;
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  size_t total = 0;
  for (const Written& w : r.written) total += w.bytes;
  if (markdown) {
    std::printf("| Name | Kind | Use | Seconds | Channels |\n|---|---|---|---|---|\n");
    for (size_t i = 0; i < r.written.size(); ++i) {
      // Rows are paired by index, so r.written must keep the catalog's order and leave no gaps.
      const Entry& e = catalog()[i];
      const Written& w = r.written[i];
      std::printf("| `%s` | %s | %s | %.2f | %d |\n", w.name.c_str(), kindName(e.kind), e.use, w.seconds, w.channels);
    }
  }
  std::printf("sfxgen: %zu clips, %.1f MB, %.1f s on %u threads\n", r.written.size(), total / 1e6, elapsed, threads);
  return 0;
}

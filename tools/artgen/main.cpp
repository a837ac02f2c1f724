// artgen OUTDIR: draws every picture of the game and writes it with its sidecar JSON.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ContactSheet.h"
#include "Generators.h"
#include "Names.h"

#ifndef ARTGEN_RIGS
// A relative default, so it resolves against the folder artgen is started in. A build that defines
// the macro itself replaces it, and --rigs overrides either one at run time.
#define ARTGEN_RIGS "assets/rigs"
#endif

namespace {

// Returns the exit status, so callers can write "return usage();". A bad command line gives 2,
// while work that fails later gives 1.
int usage() {
  std::fprintf(stderr,
               "usage: artgen OUTDIR [--rigs DIR] [--jobs N] [--list] [--list-compact] [--only TEXT] [--no-contact] [--review]\n"
               "  --list        print the resource path of every picture and stop\n"
               "  --list-compact  the same list with brace ranges, as docs/art.md writes it\n"
               "  --only TEXT   draw only pictures whose path contains TEXT\n"
               "  --review      also write larger per-group sheets under OUTDIR/review/\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, rigs = ARTGEN_RIGS, only;
  // The standard lets hardware_concurrency return 0 when the count is unknown; the clamp to 1
  // after parsing covers that.
  int jobs = static_cast<int>(std::thread::hardware_concurrency());
  bool list = false, compact = false, contact = true, review = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Steps the loop's own index through the reference capture, so the loop does not see the
    // consumed value again as an option. With "--jobs" as the last argument it throws, and the
    // catch below prints the message and the usage text.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--rigs") rigs = value();
      else if (a == "--jobs") jobs = std::atoi(value().c_str());
      else if (a == "--only") only = value();
      else if (a == "--list") list = true;
      else if (a == "--list-compact") list = compact = true;
      else if (a == "--no-contact") contact = false;
      else if (a == "--review") review = true;
      else if (!a.empty() && a[0] == '-') return usage();
      else out = a;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "artgen: %s\n", e.what());
      return usage();
    }
  }
  if (out.empty() && !list) return usage();
  if (jobs < 1) jobs = 1;
  try {
    const auto rigSet = artgen::loadRigs(rigs);
    artgen::Catalog all = artgen::buildCatalog(rigSet);
    // Listing works on the whole catalog and returns before --only is applied or anything is
    // drawn, which is why it needs no OUTDIR.
    if (list) {
      std::vector<std::string> paths;
      for (const auto& j : all.jobs()) paths.push_back(j.path);
      for (const auto& p : compact ? artgen::compactNames(paths) : paths) std::printf("%s\n", p.c_str());
      return 0;
    }
    artgen::Catalog chosen;
    // The filter is a plain, case-sensitive substring test on the path: "training/zombie_" keeps
    // the four type pictures. Each kept job carries its group along, which the review sheets are
    // later split by.
    for (const auto& j : all.jobs())
      if (only.empty() || j.path.find(only) != std::string::npos) chosen.add(j.path, j.group, j.make, j.previewScale);
    const auto t0 = std::chrono::steady_clock::now();
    const int thumb = review ? 240 : 100;
    auto result = artgen::runCatalog(chosen, out, jobs, thumb);
    // Taken before the sheets are written, so the summary can show drawing time apart from the
    // total.
    const double drawn = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (contact) {
      artgen::writeContactSheet(result.thumbs, rigSet, out, out + "/contact_sheet.png", 96, 0.36);
      // file_size throws if the sheet is not there, which ends the run through the catch below
      // with status 1.
      result.bytes += std::filesystem::file_size(out + "/contact_sheet.png");
    }
    if (review) {
      std::filesystem::create_directories(out + "/review");
      std::vector<std::string> groups;
      // A linear search instead of a set keeps the groups in the order their first thumb appears.
      for (const auto& t : result.thumbs)
        if (std::find(groups.begin(), groups.end(), t.group) == groups.end()) groups.push_back(t.group);
      for (const auto& g : groups) {
        std::string name = g;
        // Group names become file names, so these characters are replaced one for one: "ui:
        // training" gives "ui__training.png". The unchanged name g is still what selects the
        // thumbs.
        for (char& ch : name)
          if (ch == ':' || ch == '/' || ch == ' ') ch = '_';
        artgen::writeContactSheet(result.thumbs, rigSet, out, out + "/review/" + name + ".png", 240, 0.9, g);
      }
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("artgen: %zu pictures, %.1f MB, %.1f s on %d threads (%.1f s drawing)\n", chosen.jobs().size(), result.bytes / 1048576.0, secs,
                jobs, drawn);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}

// Looking the collected names up, and the report.
#include "tools/assetcheck/AssetCheck.h"

#include <algorithm>
#include <map>

#include "engine/core/Str.h"
#include "engine/io/Files.h"
#include "engine/ui/UISkin.h"

namespace assetcheck {
namespace {

// Serves twice: joined to the source folder to find the file, and unchanged as the origin label in
// the report.
constexpr const char* kCodeList = "assets/required-assets.txt";
constexpr const char* kSkinRoot = "ui/skin/";
// Places listed per missing name before the rest is only counted.
constexpr size_t kPlacesShown = 4;

const char* kindWord(Kind k) { return k == Kind::Sound ? "sound" : "picture"; }

// The origins in the order their first name or fault was collected.
template <class T>
void addOrigins(const std::vector<T>& items, std::vector<std::string>& order) {
  // Compares with all origins found so far, which keeps first-seen order where a set would sort
  // them.
  for (const T& item : items)
    if (std::find(order.begin(), order.end(), item.origin) == order.end()) order.push_back(item.origin);
}

// Scans the whole missing list once per origin, so names of one origin need not be adjacent to end
// up under one heading.
void formatMissing(const std::vector<Named>& missing, std::string& out) {
  std::vector<std::string> origins;
  addOrigins(missing, origins);
  out += "Missing, by where they are named:\n";
  for (const std::string& origin : origins) {
    out += origin + "\n";
    // One line per file, with the places that name it.
    std::vector<std::string> files;
    // The map only groups; the separate files vector keeps the order of first mention, since
    // iterating the map would sort by name. The pointers refer into the missing vector, which must
    // not change while they are in use.
    std::map<std::string, std::vector<const Named*>> places;
    for (const Named& n : missing) {
      if (n.origin != origin) continue;
      const std::string file = fileOf(n);
      if (places.find(file) == places.end()) files.push_back(file);
      places[file].push_back(&n);
    }
    for (const std::string& file : files) {
      const auto& at = places[file];
      // The first entry's kind holds for the whole group, because the file name includes the
      // extension that the kind decides.
      out += gs::str("  ", kindWord(at.front()->kind), " ", file, ": ");
      for (size_t i = 0; i < at.size() && i < kPlacesShown; ++i) out += (i ? "; " : "") + at[i]->place;
      // With six places, four are written out and the line ends in "; and 2 more".
      if (at.size() > kPlacesShown) out += gs::str("; and ", at.size() - kPlacesShown, " more");
      out += "\n";
    }
  }
}

void formatFaults(const std::vector<Fault>& faults, std::string& out) {
  std::vector<std::string> origins;
  addOrigins(faults, origins);
  out += "Faults in the names:\n";
  for (const std::string& origin : origins) {
    out += origin + "\n";
    for (const Fault& f : faults)
      if (f.origin == origin) out += gs::str("  ", f.place, ": ", f.message, "\n");
  }
}

}  // namespace

std::string fileOf(const Named& n) { return n.path + (n.kind == Kind::Sound ? ".wav" : ".png"); }

bool exists(const std::string& assetDir, const Named& n) {
  // Skin pictures are made in memory, so they count as present without a file. The list holds
  // names without the root: "ui/skin/x" is looked up as "x". A skin path that is not in the list
  // still gets the file test below.
  if (n.kind == Kind::Picture && gs::startsWith(n.path, kSkinRoot)) {
    const auto& skin = gs::UISkin::names();
    if (std::find(skin.begin(), skin.end(), n.path.substr(std::string(kSkinRoot).size())) != skin.end()) return true;
  }
  return gs::files::exists(gs::files::join(assetDir, fileOf(n)));
}

// The order of the three collectors sets the order of origins in the report: sheets, then JSON
// files, then the code list.
Result check(const std::string& assetDir, const std::string& sourceDir) {
  Result r;
  collectSheetNames(assetDir, r.names);
  collectJsonNames(assetDir, r.names);
  collectCodeList(gs::files::join(sourceDir, kCodeList), kCodeList, r.names);
  // Keyed by file name with extension, so a picture and a sound with the same path stay apart.
  // Only the disk lookup is shared: a missing file named in five places is looked up once but
  // gives five entries in r.missing.
  std::map<std::string, bool> seen;  // many places name the same file
  for (const Named& n : r.names.named) {
    const std::string file = fileOf(n);
    auto it = seen.find(file);
    if (it == seen.end()) it = seen.emplace(file, exists(assetDir, n)).first;
    if (!it->second) r.missing.push_back(n);
  }
  return r;
}

std::string formatReport(const Result& result, const std::string& assetDir) {
  std::string out;
  // Faults alone also make the result not ok, so the report can say 0 files missing and still go
  // on to list faults.
  if (result.ok()) {
    out += gs::str("assetcheck: all ", result.names.named.size(), " names of pictures and sounds exist in ", assetDir, "\n");
    return out;
  }
  // Counts distinct files, while result.missing.size() counts the places that name them; the
  // summary line gives both.
  std::vector<std::string> files;
  for (const Named& n : result.missing)
    if (std::find(files.begin(), files.end(), fileOf(n)) == files.end()) files.push_back(fileOf(n));
  out += gs::str("assetcheck: ", result.names.named.size(), " names of pictures and sounds checked in ", assetDir, ": ",
                 files.size(), " files missing (named in ", result.missing.size(), " places), ",
                 result.names.faults.size(), " faults\n");
  if (!result.missing.empty()) formatMissing(result.missing, out);
  if (!result.names.faults.empty()) formatFaults(result.names.faults, out);
  return out;
}

}  // namespace assetcheck

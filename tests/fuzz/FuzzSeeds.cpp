// Writes the fuzz targets' starting corpora from the files the build makes: the sheets
// unscrambled, the panels, a save and a preference file as the game writes them, and the
// hand-written scripts, clips and controllers of tests/fuzz/seeds.
//   fuzz_seeds <assets folder> <source folder> <output folder>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "game/data/CryptoUtil.h"
#include "game/data/GameData.h"
#include "game/data/GameLocalStorage.h"

namespace fs = std::filesystem;

namespace {
void copyTree(const fs::path& from, const fs::path& to, const std::string& extension) {
  if (!fs::exists(from)) return;
  for (const auto& e : fs::recursive_directory_iterator(from))
    if (e.is_regular_file() && e.path().extension() == extension)
      fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fuzz_seeds ASSETS SOURCE OUT\n");
    return 2;
  }
  const fs::path assets = argv[1], source = argv[2], out = argv[3];
  for (const char* name : {"input", "clip", "controller", "prefs", "save", "sheet", "panel"})
    fs::create_directories(out / name);

  int sheets = 0;
  for (const auto& e : fs::directory_iterator(assets / "db")) {
    auto bytes = gs::files::readAll(e.path().string());
    if (!bytes) continue;
    gs::files::writeAtomic((out / "sheet" / e.path().filename()).string(),
                           CryptoUtil::Encrypt2(*bytes, e.path().filename().string()));
    ++sheets;
  }
  copyTree(assets / "ui", out / "panel", ".json");
  for (const char* name : {"input", "clip", "controller", "panel"}) copyTree(source / "tests/fuzz/seeds" / name, out / name, ".json");

  // A new player's save and preferences, written by the game's own code.
  const fs::path scratch = out / "scratch";
  fs::create_directories(scratch);
  gs::Log::setEnabled(false);
  GameLocalStorage::reset();
  GameLocalStorage::setDataDir(scratch.string());
  { GameData fresh; }
  nlohmann::json doc;
  std::string error;
  auto saved = gs::files::readAll(GameLocalStorage::filePath());
  if (saved && GameLocalStorage::decodeFile(*saved, doc, error))
    gs::files::writeAtomic((out / "save" / "storage.json").string(), GameLocalStorage::prettySerialize(doc));
  GameLocalStorage::reset();
  {
    gs::PlayerPrefs prefs((scratch / gs::PlayerPrefs::kFileName).string());
    prefs.setInt("music", 1);
    prefs.setInt("sound", 0);
    prefs.setString("language", "Chinese");
    prefs.save();
  }
  fs::copy_file(scratch / gs::PlayerPrefs::kFileName, out / "prefs" / gs::PlayerPrefs::kFileName,
                fs::copy_options::overwrite_existing);
  fs::remove_all(scratch);
  std::printf("fuzz_seeds: %d sheets, a save and preferences in %s\n", sheets, out.string().c_str());
  return sheets > 0 ? 0 : 1;
}

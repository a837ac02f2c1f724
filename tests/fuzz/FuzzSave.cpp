// The save file: the input is the document's text, scrambled as the game writes it, read by the
// game's data model from disk, and every value read through every typed getter.
#include "engine/io/Files.h"
#include "game/data/CryptoUtil.h"
#include "game/data/GameData.h"
#include "game/data/GameLocalStorage.h"
#include "game/data/JsonLists.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::fuzz::quiet();
  const std::string folder = gs::fuzz::scratchFolder();
  std::string bytes = gs::fuzz::text(data, size);
  CryptoUtil::Encrypt3(bytes, "");
  gs::files::createDirectories(gs::files::join(folder, GameLocalStorage::_dir));
  gs::files::writeAtomic(gs::files::join(gs::files::join(folder, GameLocalStorage::_dir), GameLocalStorage::_storagePath),
                         bytes);
  GameLocalStorage::reset();
  GameLocalStorage::setDataDir(folder);
  GameData game;  // reads, fills defaults, writes
  (void)GameLocalStorage::Get<std::string>(GameData::name(GameData::StorageDataEnum::UserId));
  for (int mode = GameData::kFirstMode; mode <= GameData::kLastMode; ++mode) {
    for (int k = 0; k <= static_cast<int>(GameData::StorageDataEnum::AdWeapon); ++k) {
      auto key = static_cast<GameData::StorageDataEnum>(k);
      (void)game.GetData<int>(mode, key);
      (void)game.GetData<float>(mode, key);
      (void)game.GetData<bool>(mode, key);
      (void)game.GetData<std::string>(mode, key);
      (void)JsonLists::ints(game.GetNode(mode, key));
    }
  }
  GameLocalStorage::reset();
  return 0;
}

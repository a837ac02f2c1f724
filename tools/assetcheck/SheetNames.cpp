// Names held by the sheets, read through the game's own loader and row views.
#include "engine/core/Str.h"
#include "engine/io/Resources.h"
#include "game/data/DBData.h"
#include "game/data/DataBase.h"
#include "game/data/DataGun.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/data/DataMonster.h"
#include "game/data/DataPosition.h"
#include "game/data/DataPrefab.h"
#include "tools/assetcheck/AssetCheck.h"

namespace assetcheck {
namespace {

// Where the game loads each kind of name from (SoundManager's clip folder, UIData's folders).
constexpr const char* kAudio = "Audio/";
constexpr const char* kWeaponIcons = "texture/ui/WeaponPanel/WeaponIcon/";
constexpr const char* kWeaponCases = "texture/ui/WeaponPanel/WeaponCase/";
constexpr const char* kLevelImages = "texture/ui/LevelSelectPanel/";
// Columns the game does not read; checked at the folders the sheet authors fill them for, and
// only when the sheet has them.
constexpr const char* kGunPictures = "texture/guns/";
constexpr const char* kCasePictures = "texture/effects/case/";

// One sheet column whose cells name files: collectColumns puts folder in front of each name, and
// kind later decides the extension.
struct Column {
  const char* sheet;
  const char* key;
  Kind kind;
  const char* folder;
  // When set, one cell can yield several entries, all reported at the same place.
  bool list;      // several names split at '|'
  bool optional;  // a column the game does not read
};

// To have another column checked, add a row here; collectColumns holds no knowledge of single
// columns. The folder must end in "/", because it is joined to the name by plain concatenation.
const Column kColumns[] = {
    {"Gun", DataGun::KEY_GunIcon, Kind::Picture, kWeaponIcons, false, false},
    {"Gun", DataGun::KEY_ShootMusic, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_OpenGunMusic, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_ClipMusic1, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_ClipMusic2, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_ClipMusic3, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_ClipMusic4, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_GunLoaded1, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_GunLoaded2, Kind::Sound, kAudio, false, false},
    {"Gun", DataGun::KEY_SceneGunImage, Kind::Picture, kGunPictures, false, true},
    {"Gun", DataGun::KEY_BulletImage, Kind::Picture, kCasePictures, true, true},
    {"Mode", DataMode::KEY_ModeSmallIcon, Kind::Picture, kLevelImages, false, false},
    {"Mode", DataMode::KEY_ModeBigIcon, Kind::Picture, kLevelImages, false, false},
    {"Mode", DataMode::KEY_Type1Icon, Kind::Picture, kWeaponCases, false, true},
    {"Mode", DataMode::KEY_Type2Icon, Kind::Picture, kWeaponCases, false, true},
    {"Mode", DataMode::KEY_Type3Icon, Kind::Picture, kWeaponCases, false, true},
    {"Mode", DataMode::KEY_Type4Icon, Kind::Picture, kWeaponCases, false, true},
    {"Mode", DataMode::KEY_BgMusic, Kind::Sound, kAudio, false, true},
    {"Mode", DataMode::KEY_PlayerMoveAudioEffect, Kind::Sound, kAudio, false, true},
    {"Monster", DataMonster::KEY_HitSound, Kind::Sound, kAudio, true, false},
    {"Monster", DataMonster::KEY_DieSound, Kind::Sound, kAudio, true, false},
    {"Monster", DataMonster::KEY_RageSound, Kind::Sound, kAudio, true, false},
};

// The appearance columns by sprite slot and the slot's folder under the figure folder. The
// skull slot names a sprite of the template's skull list, drawn in the figure's "颅骨/" folder.
// Slots that copy another slot's sprite have no column.
struct Slot {
  // Appears only in the reported place, to help find the body part; the lookup itself uses key and
  // folder.
  int slot;
  const char* key;
  const char* folder;
};

// Left and right limbs have their own columns but share a folder: slots 12 and 15 both read from
// "小臂/", and 18 and 21 both from "大腿/".
const Slot kSlots[] = {
    {0, DataPrefab::KEY_Head, "头/"},
    {1, DataPrefab::KEY_HeadMeat, "头肉/"},
    {2, DataPrefab::KEY_HeadBone, "颅骨/"},
    {3, DataPrefab::KEY_Body, "身体/"},
    {4, DataPrefab::KEY_BodyFlesh, "身体肉/"},
    {5, DataPrefab::KEY_Rib, "肋骨/"},
    {6, DataPrefab::KEY_BigArm, "大臂/"},
    {7, DataPrefab::KEY_BigArmMeat, "大臂肉/"},
    {8, DataPrefab::KEY_GreaterArmBone, "大臂骨/"},
    {12, DataPrefab::KEY_Forearm, "小臂/"},
    {13, DataPrefab::KEY_ForearmMeat, "小臂肉/"},
    {14, DataPrefab::KEY_ForearmBone, "小臂骨/"},
    {15, DataPrefab::KEY_RightForearm, "小臂/"},
    {18, DataPrefab::KEY_Thigh, "大腿/"},
    {19, DataPrefab::KEY_TopRound, "大腿肉/"},
    {20, DataPrefab::KEY_Femur, "大腿骨/"},
    {21, DataPrefab::KEY_RightThigh, "大腿/"},
    {24, DataPrefab::KEY_LeftCalf, "小腿/"},
    {25, DataPrefab::KEY_Shin, "小腿肉/"},
    {26, DataPrefab::KEY_Tibia, "小腿骨/"},
    {27, DataPrefab::KEY_RightCalf, "小腿/"},
    {30, DataPrefab::KEY_Shoe, "鞋子/"},
};

// Figure folder by DataPrefab::TypeEnum: the player's own, the zombies' for every other kind.
const char* figureFolder(int kind) {
  // There is no default case, so a number outside the enum falls through to the null return, which
  // the caller reports as a fault.
  switch (static_cast<DataPrefab::TypeEnum>(kind)) {
    case DataPrefab::TypeEnum::Player: return "texture/玩家/";
    case DataPrefab::TypeEnum::MonsterMan:
    case DataPrefab::TypeEnum::MonsterWoman:
    case DataPrefab::TypeEnum::Doctor: return "texture/僵尸/";
  }
  return nullptr;
}

std::string sheetOrigin(const std::string& sheet) { return "sheet " + sheet; }

// Gives places such as: id 7, column "GunIcon".
std::string cellPlace(int id, const std::string& key) { return gs::str("id ", id, ", column \"", key, "\""); }

// Goes column by column, then row by row, so the report lists all cells of one column together.
// Every name is recorded here without looking at the disk; check does that later.
void collectColumns(Names& out) {
  for (const Column& c : kColumns) {
    const DBData* db = DataManager::getDBData(c.sheet);
    if (!db) continue;
    // A negative index means the sheet lacks the column. For a column the game reads that is a
    // fault, since its names would otherwise go unchecked without notice; for an optional one it
    // is normal.
    if (db->columnIndex(c.key) < 0) {
      if (!c.optional)
        out.faults.push_back({sheetOrigin(c.sheet), gs::str("column \"", c.key, "\""),
                              "the sheet has no such column, so its names cannot be checked"});
      continue;
    }
    for (int id : db->getIds()) {
      // A view over one row; it needs the table as well as the row to find cells by column name.
      DataBase row(db->getData(id), db, id);
      std::vector<std::string> names =
          c.list ? row.getStringArray(c.key) : std::vector<std::string>{row.getStringValue(c.key)};
      // Single cells were wrapped in a one-element vector above, so list and plain columns share
      // this loop.
      for (const std::string& name : names) {
        // An empty name is no name: the game shows or plays nothing new for it.
        if (gs::trim(name).empty()) continue;
        // The trim above only tests for emptiness; the name is joined as written. A GunIcon cell
        // "a" becomes "texture/ui/WeaponPanel/WeaponIcon/a", and fileOf adds ".png" later.
        out.named.push_back({sheetOrigin(c.sheet), cellPlace(id, c.key), c.kind, c.folder + name});
      }
    }
  }
}

// Body parts take two steps, unlike the plain columns: a Prefab cell holds position ids, and the
// Position row of each id holds the picture's name. The folder comes from the row's figure kind
// plus the slot.
void collectAppearances(Names& out) {
  const DBData* prefabs = DataManager::getDBData("Prefab");
  const DBData* positions = DataManager::getDBData("Position");
  if (!prefabs || !positions) return;
  const std::string origin = sheetOrigin("Prefab");
  // Checked once up front, because without this column every id in every row would fail for the
  // same reason.
  if (positions->columnIndex(DataPosition::KEY_PrefabName) < 0) {
    out.faults.push_back({sheetOrigin("Position"), gs::str("column \"", DataPosition::KEY_PrefabName, "\""),
                          "the sheet has no such column, so no body-part picture can be checked"});
    return;
  }
  for (int id : prefabs->getIds()) {
    DataPrefab row(prefabs->getData(id), prefabs, id);
    const int kind = row.getIntValue(DataPrefab::KEY_MonsterType);
    const char* figure = figureFolder(kind);
    // Without a figure folder no path can be built for any slot, so the whole row is given up
    // after one fault.
    if (!figure) {
      out.faults.push_back({origin, cellPlace(id, DataPrefab::KEY_MonsterType),
                            gs::str("figure kind ", kind, " is none of 0 (player) to 3 (doctor)")});
      continue;
    }
    for (const Slot& s : kSlots) {
      if (prefabs->columnIndex(s.key) < 0) {
        out.faults.push_back({origin, gs::str("column \"", s.key, "\""), "the sheet has no such column"});
        continue;
      }
      const std::string place = gs::str(cellPlace(id, s.key), " (slot ", s.slot, ")");
      // One cell may hold several ids. Each is resolved on its own, so a bad id costs one fault
      // and the rest of the cell is still checked.
      for (int positionId : row.getIntArray(s.key)) {
        const DBData::Row* position = positions->getData(positionId);
        if (!position) {
          out.faults.push_back({origin, place,
                                gs::str("position id ", positionId, " is not in the Position sheet (cell \"",
                                        row.getStringValue(s.key), "\")")});
          continue;
        }
        const std::string name = DataPosition(position, positions, positionId).getPrefabName();
        // An empty name is a fault here, though collectColumns skips it: the cell did refer to
        // this position, and figure plus folder alone would name a folder.
        if (gs::trim(name).empty()) {
          out.faults.push_back({origin, place, gs::str("position id ", positionId, " has an empty \"PrefabName\"")});
          continue;
        }
        // For a zombie's head slot and the name "a", the path is "texture/僵尸/头/a". The id is added
        // to the place because one cell can give several names.
        out.named.push_back({origin, gs::str(place, ", position id ", positionId), Kind::Picture,
                             gs::str(figure, s.folder, name)});
      }
    }
  }
}

}  // namespace

// Order matters: reset, set the resources, parse, collect, reset. The collectors read the loader's
// global tables, so they must run after a successful parse and before the last reset. What they
// put in out are their own strings, which stay valid afterwards.
void collectSheetNames(const std::string& assetDir, Names& out) {
  // The loader's tables are process-wide: start and end clean.
  DataManager::reset();
  // A local whose address goes to the process-wide loader, so it has to be alive for as long as
  // the loader reads through it.
  gs::Resources resources(assetDir);
  DataManager::setResources(&resources);
  // A failed parse gives one fault with the loader's own message and skips both collectors; check
  // still goes on to the JSON files and the code list.
  if (!DataManager::parseDB()) {
    out.faults.push_back({"sheets", "db/", DataManager::parseError()});
  } else {
    collectColumns(out);
    collectAppearances(out);
  }
  DataManager::reset();
}

}  // namespace assetcheck

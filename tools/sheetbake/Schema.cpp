/*
 * Describes, as data, the columns and cell kinds that the game's eight sheets must have. build
 * fills the table once, gameSheets keeps it for the life of the program, and findSheet hands out
 * pointers into it. Two further lists name the language and constant keys that must have rows;
 * checkLanguage and checkConstants walk them. Rules that span sheets or depend on a row's key are
 * left to the reference and level checks, so a column's kind here covers the form of one cell.
 */
#include "tools/sheetbake/Schema.h"

#include "game/data/DBConstant.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataGun.h"
#include "game/data/DataLevel.h"
#include "game/data/DataMode.h"
#include "game/data/DataMonster.h"
#include "game/data/DataPosition.h"
#include "game/data/DataPrefab.h"

namespace sheetbake {
namespace {

// Equal to a column's default upper bound, so `0, kMax` limits a number from below only.
constexpr int kMax = INT_MAX;

// Names are stored as char pointers, not copied, so whatever is added here must be a constant or
// literal that lives as long as the program.
std::vector<SheetSchema> build() {
  using G = DataGun;
  using M = DataMode;
  using L = DataLevel;
  using Z = DataMonster;
  using P = DataPrefab;
  using S = DataPosition;
  const char* id = DBData::KEY_Id;
  std::vector<SheetSchema> out;
  // The language columns are plain Text although an empty one is a fault: checkLanguage reports it
  // together with the key it belongs to.
  out.push_back({DBLanguage::mName,
                 {{id, Cell::Int}, {DBLanguage::KEY_Key, Cell::Word}, {"English", Cell::Text},
                  {"Chinese2", Cell::Text}, {"Chinese", Cell::Text}}});
  // Each of the four gun lists needs at least one id, whereas Prompt may be empty, which
  // checkModes allows for. IsShow has no bounds here; checkLevels looks for the value 0.
  out.push_back({"Mode",
                 {{id, Cell::Int},
                  {M::KEY_Name, Cell::Word},
                  {M::KEY_ModeSmallIcon, Cell::Word},
                  {M::KEY_ModeBigIcon, Cell::Word},
                  {M::KEY_ModeDec, Cell::Word},
                  {M::KEY_WeaponMode, Cell::Int, 1, 3},
                  {M::KEY_WeaponRetentionStatus, Cell::Int, 1, 3},
                  {M::KEY_GoldRetentionStatus, Cell::Int, 1, 3},
                  {M::KEY_Type1GunList, Cell::IntList},
                  {M::KEY_Type2GunList, Cell::IntList},
                  {M::KEY_Type3GunList, Cell::IntList},
                  {M::KEY_Type4GunList, Cell::IntList},
                  {M::KEY_IsShow, Cell::Int},
                  {M::KEY_Prompt, Cell::TextList},
                  {M::KEY_Type1Icon, Cell::Text},
                  {M::KEY_Type2Icon, Cell::Text},
                  {M::KEY_Type3Icon, Cell::Text},
                  {M::KEY_Type4Icon, Cell::Text},
                  {M::KEY_BgMusic, Cell::Text},
                  {M::KEY_PlayerMoveAudioEffect, Cell::Text}}});
  // The value is plain Text because its kind depends on the key: some constants are whole numbers,
  // some decimals, some gun lists. checkConstants reads each in its own way.
  out.push_back({DBConstant::mName,
                 {{id, Cell::Int}, {DBConstant::KEY_Key, Cell::Word}, {DBConstant::Key_Value, Cell::Text}}});
  // Bounds apply to whole numbers, so Float columns such as the damage carry none. Type runs from
  // 1 to 4 to match the four gun lists of a mode, and IsShow includes the 2 that the gift gun must
  // have. An Int without bounds, such as the firing interval, also takes negative numbers.
  out.push_back({"Gun",
                 {{id, Cell::Int},
                  {G::KEY_Name, Cell::Word},
                  {G::KEY_IsShow, Cell::Int, 0, 3},
                  {G::KEY_IsShowT, Cell::Int, 0, 3},
                  {G::KEY_Type, Cell::Int, 1, 4},
                  {G::KEY_GunIcon, Cell::Word},
                  {G::KEY_Price, Cell::Int, 0, kMax},
                  {G::KEY_Sort, Cell::Int, 0, kMax},
                  {G::KEY_Damage, Cell::Float},
                  {G::KEY_Magazine, Cell::Int, 1, kMax},
                  {G::KEY_FiringInterval, Cell::Int},
                  {G::KEY_ReplacementTime, Cell::Float},
                  {G::KEY_Money, Cell::Float},
                  {G::KEY_ArmorDamage, Cell::Int, 0, kMax},
                  {G::KEY_GunLoadedType, Cell::Int, 1, 7},
                  // An empty sound keeps the previous gun's clip.
                  {G::KEY_ShootMusic, Cell::Word},
                  {G::KEY_OpenGunMusic, Cell::Word},
                  {G::KEY_ClipMusic1, Cell::Word},
                  {G::KEY_ClipMusic2, Cell::Word},
                  {G::KEY_ClipMusic3, Cell::Word},
                  {G::KEY_ClipMusic4, Cell::Word},
                  {G::KEY_GunLoaded1, Cell::Word},
                  {G::KEY_GunLoaded2, Cell::Word},
                  {G::KEY_BulletMass, Cell::Float},
                  {G::KEY_BulletSpeed, Cell::Float},
                  {G::KEY_HitBloodEffect, Cell::Int, 1, 2},
                  {G::KEY_ADTime, Cell::Int, 0, kMax},
                  {G::KEY_ADZombieCount, Cell::Int, 0, kMax},
                  {G::KEY_PianYi, Cell::Float},
                  {G::KEY_GunColor, Cell::Colour},
                  {G::KEY_ReplacementCountMax, Cell::Int},
                  {G::KEY_LoadedBulletType, Cell::Int, 0, 2},
                  {G::KEY_DisplayTypeOfBackGun, Cell::Int, 1, 3},
                  {G::KEY_ShootingEffect, Cell::Int},
                  {G::KEY_HitEffect, Cell::Int},
                  {G::KEY_BulletDropType, Cell::Int, 1, 3},
                  {G::KEY_BulletImage, Cell::TextList},
                  {G::KEY_SceneGunImage, Cell::Text}}});
  // checkPrefabs compares the Position number with the type its appearance column takes.
  out.push_back({"Position",
                 {{id, Cell::Int},
                  {S::KEY_PrefabName, Cell::Word},
                  {S::KEY_Position, Cell::Int, 1, 22},
                  {S::KEY_BulletDamageType, Cell::Int}}});
  // Built apart from the others because its remaining columns come in two groups of one kind each,
  // added by the loops below. MonsterType 0 is the player's appearance.
  SheetSchema prefab{"Prefab", {{id, Cell::Int}, {P::KEY_MonsterType, Cell::Int, 0, 3}}};
  // Keep these in step with slotTypes in the reference checks. There, a cell that doesn't parse is
  // skipped without a message, so a slot left out here would lose the report on its syntax.
  for (const char* slot : {P::KEY_Head,      P::KEY_Body,      P::KEY_BodyFlesh,   P::KEY_Rib,
                           P::KEY_BigArm,    P::KEY_BigArmMeat, P::KEY_GreaterArmBone, P::KEY_Forearm,
                           P::KEY_RightForearm, P::KEY_ForearmMeat, P::KEY_ForearmBone, P::KEY_Thigh,
                           P::KEY_RightThigh, P::KEY_Femur,    P::KEY_TopRound,    P::KEY_LeftCalf,
                           P::KEY_RightCalf, P::KEY_Shin,      P::KEY_Tibia,       P::KEY_Shoe,
                           P::KEY_HeadMeat,  P::KEY_HeadBone})
    prefab.columns.push_back({slot, Cell::IntList});
  // A tint may be left empty, unlike a picture slot, which needs at least one id.
  for (const char* tint : {P::KEY_BigArmColor, P::KEY_SmallArmColor, P::KEY_BodyColor, P::KEY_LegColor})
    prefab.columns.push_back({tint, Cell::ColourList});
  // push_back copies the schema, so all columns must be in place before this line.
  out.push_back(prefab);
  // Every health value must be at least 1. The appearance is a single Int, not a list, and
  // checkMonsters relies on that by looking at one id.
  out.push_back({"Monster",
                 {{id, Cell::Int},
                  {Z::KEY_HP, Cell::Int, 1, kMax},
                  {Z::KEY_HeadBlood, Cell::Int, 1, kMax},
                  {Z::KEY_BodyBlood, Cell::Int, 1, kMax},
                  {Z::KEY_DatuiBlood, Cell::Int, 1, kMax},
                  {Z::KEY_XiaotuiBlood, Cell::Int, 1, kMax},
                  {Z::KEY_DabiBlood, Cell::Int, 1, kMax},
                  {Z::KEY_XiaobiBlood, Cell::Int, 1, kMax},
                  {Z::KEY_MonsterPrefab, Cell::Int},
                  {Z::KEY_HitSound, Cell::TextList},
                  {Z::KEY_DieSound, Cell::TextList},
                  {Z::KEY_RageSound, Cell::TextList},
                  {Z::KEY_Attack, Cell::Int}}});
  // Levels start at 1, where the search for gaps starts too. A JumpNode of 0 means no jump, so a
  // row can be a jump's target only if its id is above 0. The two time columns need just one
  // number here; checkBounds asks for the second.
  out.push_back({"Level",
                 {{id, Cell::Int},
                  {L::KEY_ModeType, Cell::Int},
                  {L::KEY_Level, Cell::Int, 1, kMax},
                  {L::KEY_MonsterSequenceID, Cell::Int},
                  {L::KEY_MonsterID, Cell::IntList},
                  {L::KEY_NextWaveTime, Cell::FloatList},
                  {L::KEY_NoMonsterTime, Cell::FloatList},
                  {L::KEY_WalkPercent, Cell::Int, 0, 100},
                  {L::KEY_Speed, Cell::IntList, 1, 4},
                  {L::KEY_JumpNode, Cell::Int, 0, kMax}}});
  return out;
}

}  // namespace

// The local static is built on the first call and never changed, so pointers and references into
// it stay valid.
const std::vector<SheetSchema>& gameSheets() {
  static const std::vector<SheetSchema> sheets = build();
  return sheets;
}

// Gives null for a name that is not one of the eight. The match is exact, case included: "Gun" is
// found and "gun" is not.
const SheetSchema* findSheet(const std::string& name) {
  for (const auto& s : gameSheets())
    if (name == s.name) return &s;
  return nullptr;
}

// checkLanguage demands a row for each of these. A key newly asked for in code must be added here,
// or a sheet without it would pass.
const std::vector<std::string>& codeLanguageKeys() {
  // The fight HUD, the shop, the reports, the offer dialog and the help dialog.
  static const std::vector<std::string> keys = {
      "JinBi",          "Ji",       "YiDaBoJiangShiJiJiangLaiXi", "YiQingKong", "YouXiShiJian",
      "ShangHaiMaoHao", "HelpDis1", "HelpDis2",                   "HelpDis3",   "HelpDis4"};
  return keys;
}

// BlueBulletDamage is left out on purpose of this list: checkConstants already demands it as a
// decimal number.
const std::vector<std::string>& textConstantKeys() {
  static const std::vector<std::string> keys = {"RedBulletDamage",       "RedBulletArmorDamage", "GreenBulletDamage",
                                                "GreenBulletArmorDamage", "GreyBulletDamage",     "GreyBulletArmorDamage",
                                                "BlueBulletArmorDamage"};
  return keys;
}

}  // namespace sheetbake

// Ids that point from one sheet into another, the constants the game reads, and language keys.
#include <filesystem>
#include <map>
#include <set>

#include "game/data/DBConstant.h"
#include "game/data/DataGun.h"
#include "game/data/DataMode.h"
#include "game/data/DataMonster.h"
#include "game/data/DataPosition.h"
#include "game/data/DataPrefab.h"
#include "tools/sheetbake/Book.h"
#include "tools/sheetbake/Schema.h"

namespace sheetbake {
namespace {

std::string q(const std::string& text) { return "\"" + text + "\""; }
// Messages name the other sheet by its bare file name, without directories.
std::string fileOf(const Table& t) { return std::filesystem::path(t.path()).filename().string(); }

// Every id of a list cell must be a row of `to`; gives the ids that are.
std::vector<int> resolve(Book& book, const Table& from, size_t r, const std::string& column, const Table* to,
                         const char* what) {
  // The result is empty when `to` is null or the cell doesn't parse. An id in the result therefore
  // proves that `to` is not null, which is why callers dereference their table pointer inside the
  // loop over it without a test of their own.
  std::vector<int> ids, found;
  if (!to || !wholeNumbers(from.cell(r, column), ids)) return found;
  // Ids keep the order of the cell and repeated ids are kept, so a missing id listed twice is
  // reported twice.
  for (int id : ids) {
    if (to->rowOf(id) >= 0) found.push_back(id);
    else book.fail(from, r, column, q(column) + ": " + what + " " + std::to_string(id) + " is not in " + fileOf(*to));
  }
  return found;
}

// Gives 0 for a cell that is not a whole number, since wholeNumber leaves `v` alone when it fails.
// `row` must be a row that exists: a -1 from rowOf would become a huge index in the cast.
int intCell(const Table& t, int row, const std::string& column) {
  int v = 0;
  wholeNumber(t.cell(static_cast<size_t>(row), column), v);
  return v;
}

void checkGuns(Book& book, const Table& guns) {
  for (size_t r = 0; r < guns.size(); ++r) {
    // The hundreds are the grade and the rest is the base gun: 160 splits into 1 and 60 and
    // passes, 261 into 2 and 61 and fails, 100 leaves base 0 and fails. Testing `id <= 0` first
    // settles negative ids, whose remainder would be negative too.
    int id = guns.id(r), grade = id / 100, base = id % 100;
    if (id <= 0 || grade > 2 || base < 1 || base > 60)
      book.fail(guns, r, "Id", "gun id " + std::to_string(id) + " is not 1-60, 101-160 or 201-260");
  }
}

// `keys` is null when there is no language sheet to look keys up in.
void checkModes(Book& book, const Table& modes, const Table* guns, const std::set<std::string>* keys) {
  // The order matters: the list at index 0 takes guns whose Type is 1, and so on up to index 3 for
  // Type 4.
  const char* lists[] = {DataMode::KEY_Type1GunList, DataMode::KEY_Type2GunList, DataMode::KEY_Type3GunList,
                         DataMode::KEY_Type4GunList};
  for (size_t r = 0; r < modes.size(); ++r) {
    int id = modes.id(r);
    // Both bounds are strict, so Min and Max are themselves refused as mode ids.
    if (id <= DataMode::Min || id >= DataMode::Max)
      book.fail(modes, r, "Id", "mode id " + std::to_string(id) + " is not 101 to 109");
    for (int group = 1; group <= 4; ++group) {
      const char* column = lists[group - 1];
      for (int gun : resolve(book, modes, r, column, guns, "gun")) {
        int type = intCell(*guns, guns->rowOf(gun), DataGun::KEY_Type);
        // A gun whose Type cell is unreadable comes back as 0 and so fits none of the groups 1 to
        // 4.
        if (type != group)
          book.fail(modes, r, column,
                    q(column) + ": gun " + std::to_string(gun) + " is of group " + std::to_string(type));
      }
    }
    // Each key travels with the column it came from, so that the message points at the right cell.
    // Prompt can add several keys, one for each piece between '|'.
    std::vector<std::pair<const char*, std::string>> used = {{DataMode::KEY_Name, modes.cell(r, DataMode::KEY_Name)},
                                                             {DataMode::KEY_ModeDec, modes.cell(r, DataMode::KEY_ModeDec)}};
    const std::string& prompt = modes.cell(r, DataMode::KEY_Prompt);
    if (!prompt.empty())
      for (const auto& k : pieces(prompt, '|')) used.push_back({DataMode::KEY_Prompt, k});
    // Empty keys are passed over here; the schema already demands text in the name and description
    // columns.
    for (const auto& [column, key] : used)
      if (keys && !key.empty() && !keys->count(key))
        book.fail(modes, r, column, q(column) + ": language key " + q(key) + " is not in Language.tsv");
  }
}

// The keys of a Key column; a second row of a key is dead (the first row wins) and a fault.
std::map<std::string, size_t> keyRows(Book& book, const Table& t, const std::string& column) {
  std::map<std::string, size_t> rows;
  for (size_t r = 0; r < t.size(); ++r) {
    auto [it, fresh] = rows.emplace(t.cell(r, column), r);
    if (!fresh)
      book.fail(t, r, column,
                q(column) + ": " + q(it->first) + " is already on line " + std::to_string(t.line(it->second)));
  }
  return rows;
}

// Each constant in the table below must have a row whose text parses the way the game reads it.
// The schema can't do this, because one value column holds every kind of text. Without a gun sheet
// the ids are checked for their form only.
void checkConstants(Book& book, const Table& constants, const Table* guns) {
  const std::string key = DBConstant::KEY_Key, value = DBConstant::Key_Value;
  auto rows = keyRows(book, constants, key);
  enum class Reading { Int, Float, Guns };
  const std::vector<std::pair<const char*, Reading>> read = {
      {DBConstant::GiftGunId, Reading::Int},         {DBConstant::LifePrice, Reading::Int},
      {DBConstant::LifeMaxCount, Reading::Int},      {DBConstant::BarricadeHP, Reading::Int},
      {DBConstant::BarricadePrice, Reading::Int},    {DBConstant::BarricadeMaxCount, Reading::Int},
      {DBConstant::ThreeLevelGunList, Reading::Guns}, {DBConstant::BlueBulletDamage, Reading::Float},
      {DBConstant::BlueBulletDamageDuration, Reading::Int}, {DBConstant::GunList, Reading::Guns}};
  for (const auto& [name, reading] : read) {
    // A duplicated constant is judged by its first row, the one keyRows kept.
    auto it = rows.find(name);
    if (it == rows.end()) {
      book.fail(constants, 1, key, "no row for the constant " + q(name) + " (the game reads it)");
      continue;
    }
    size_t r = it->second;
    // One set of locals per constant: `i`, `f` and `list` start afresh, so no value carries over
    // from the constant before.
    const std::string& text = constants.cell(r, value);
    int i = 0;
    double f = 0;
    std::vector<int> list;
    if (reading == Reading::Int && !wholeNumber(text, i))
      book.fail(constants, r, value, q(name) + ": " + q(text) + " is not a whole number");
    if (reading == Reading::Float && !decimalNumber(text, f))
      book.fail(constants, r, value, q(name) + ": " + q(text) + " is not a number");
    if (reading == Reading::Guns && !wholeNumbers(text, list))
      book.fail(constants, r, value, q(name) + ": " + q(text) + " is not gun ids separated by '|'");
    if (!guns) continue;
    if (reading == Reading::Guns) {
      for (int g : list)
        if (guns->rowOf(g) < 0)
          book.fail(constants, r, value, q(name) + ": gun " + std::to_string(g) + " is not in " + fileOf(*guns));
      // The training draw picks a second gun at another position of the list.
      if (std::string(name) == DBConstant::GunList && list.size() == 1)
        book.fail(constants, r, value, q(name) + ": the random draw needs at least two guns");
    }
    // `name` is a char pointer, so it is wrapped in a string to compare text instead of addresses.
    // The number is parsed again because this branch also runs after a failed Int reading, which
    // must not be looked up as gun 0.
    if (std::string(name) == DBConstant::GiftGunId && wholeNumber(text, i)) {
      int row = guns->rowOf(i);
      // A missing gun is a fault of the constant's row, but a wrong IsShow is reported on the
      // gun's own row, where the value has to be changed.
      if (row < 0) book.fail(constants, r, value, q(name) + ": gun " + text + " is not in " + fileOf(*guns));
      else if (intCell(*guns, row, DataGun::KEY_IsShow) != 2)
        book.fail(*guns, static_cast<size_t>(row), DataGun::KEY_IsShow,
                  q(DataGun::KEY_IsShow) + ": the gift gun " + text + " must have 2 (the gift)");
    }
  }
  // These constants need only a row; their text is not examined here, as it may be empty.
  for (const auto& name : textConstantKeys())
    if (!rows.count(name)) book.fail(constants, 1, key, "no row for the constant " + q(name) + " (a screen shows it)");
}

std::set<std::string> checkLanguage(Book& book, const Table& language) {
  const std::string key = "Key";
  // Returned so that checkModes can look its keys up without walking the sheet again.
  std::set<std::string> keys;
  for (const auto& [k, r] : keyRows(book, language, key)) keys.insert(k);
  // A language column that is absent is skipped, which avoids one message per row for a single
  // missing column.
  for (size_t r = 0; r < language.size(); ++r)
    for (const char* lang : {"English", "Chinese2", "Chinese"})
      if (language.has(lang) && language.cell(r, lang).empty())
        book.fail(language, r, lang, q(lang) + ": no text for " + q(language.cell(r, key)));
  for (const auto& k : codeLanguageKeys())
    if (!keys.count(k)) book.fail(language, 1, key, "no row for the key " + q(k) + " (the game's code asks for it)");
  return keys;
}

// The position type each appearance column's pictures must be of.
const std::vector<std::pair<const char*, DataPosition::PositionType>>& slotTypes() {
  using P = DataPrefab;
  using T = DataPosition::PositionType;
  // Built on the first call and shared after that. Left and right forearms, thighs and calves have
  // types of their own, while the upper arm has one, so a left picture in a right column is
  // caught. The columns are the same 22 that the Prefab schema lists as id lists.
  static const std::vector<std::pair<const char*, T>> slots = {
      {P::KEY_Head, T::头},          {P::KEY_Body, T::身体},          {P::KEY_BodyFlesh, T::身体肉},
      {P::KEY_Rib, T::身体骨},       {P::KEY_BigArm, T::大臂},        {P::KEY_BigArmMeat, T::大臂肉},
      {P::KEY_GreaterArmBone, T::大臂骨}, {P::KEY_Forearm, T::手臂左}, {P::KEY_RightForearm, T::手臂右},
      {P::KEY_ForearmMeat, T::手臂肉}, {P::KEY_ForearmBone, T::手臂骨}, {P::KEY_Thigh, T::大腿左},
      {P::KEY_RightThigh, T::大腿右}, {P::KEY_Femur, T::大腿骨},      {P::KEY_TopRound, T::大腿肉},
      {P::KEY_LeftCalf, T::小腿左},  {P::KEY_RightCalf, T::小腿右},   {P::KEY_Shin, T::小腿肉},
      {P::KEY_Tibia, T::小腿骨},     {P::KEY_Shoe, T::鞋子},          {P::KEY_HeadMeat, T::头肉},
      {P::KEY_HeadBone, T::头骨}};
  return slots;
}

void checkPrefabs(Book& book, const Table& prefabs, const Table* positions) {
  bool player = false;
  for (size_t r = 0; r < prefabs.size(); ++r) {
    // One row of type 0 anywhere is enough; the flag is never cleared once set.
    player = player || prefabs.cell(r, DataPrefab::KEY_MonsterType) == "0";
    for (const auto& [column, type] : slotTypes()) {
      // With no position sheet resolve gives nothing and the body doesn't run.
      for (int p : resolve(book, prefabs, r, column, positions, "position")) {
        int have = intCell(*positions, positions->rowOf(p), DataPosition::KEY_Position);
        if (have != static_cast<int>(type))
          book.fail(prefabs, r, column,
                    q(column) + ": position " + std::to_string(p) + " is a picture of type " + std::to_string(have) +
                        ", the column takes type " + std::to_string(static_cast<int>(type)));
      }
    }
  }
  if (!player) book.fail(prefabs, 1, DataPrefab::KEY_MonsterType, "no appearance for the player (MonsterType 0)");
}

void checkMonsters(Book& book, const Table& monsters, const Table* prefabs) {
  for (size_t r = 0; r < monsters.size(); ++r) {
    auto found = resolve(book, monsters, r, DataMonster::KEY_MonsterPrefab, prefabs, "appearance");
    // The emptiness test must come first: it guards both `found[0]` and `prefabs`, which may be
    // null. The schema makes this cell a single whole number, so looking at the first id covers
    // it.
    if (!found.empty() && intCell(*prefabs, prefabs->rowOf(found[0]), DataPrefab::KEY_MonsterType) == 0)
      book.fail(monsters, r, DataMonster::KEY_MonsterPrefab,
                q(DataMonster::KEY_MonsterPrefab) + ": appearance " + std::to_string(found[0]) + " is the player's");
  }
}

}  // namespace

// Each sheet is asked for on its own, so a missing one drops only the checks that need it.
// checkLanguage has to run before checkModes, which uses the keys it collects.
void checkReferences(Book& book) {
  const Table* guns = book.table("Gun");
  const Table* language = book.table("Language");
  std::set<std::string> keys;
  if (language) keys = checkLanguage(book, *language);
  if (guns) checkGuns(book, *guns);
  // Null, not an empty set, stands for a missing language sheet; an empty set would make every key
  // of every mode a fault.
  if (const Table* t = book.table("Mode")) checkModes(book, *t, guns, language ? &keys : nullptr);
  if (const Table* t = book.table("Constant")) checkConstants(book, *t, guns);
  if (const Table* t = book.table("Prefab")) checkPrefabs(book, *t, book.table("Position"));
  if (const Table* t = book.table("Monster")) checkMonsters(book, *t, book.table("Prefab"));
}

}  // namespace sheetbake

// What the wave director expects of the level sheet: every row a monster, a walk state and two
// bounds for each clock; a jump only from a level's last sequence, to another row of that level;
// levels numbered from 1 without gaps for every mode that is listed; the training setup's
// sequence ids 1 to 4.
#include <filesystem>
#include <map>
#include <set>

#include "game/data/DataLevel.h"
#include "game/data/DataMode.h"
#include "tools/sheetbake/Book.h"

namespace sheetbake {
namespace {

using L = DataLevel;

std::string quotedName(const std::string& text) { return "\"" + text + "\""; }
std::string n(int v) { return std::to_string(v); }

// Holds the numbers of a level row whose mode, level, sequence and jump cells all parsed. `row` is
// the index in the table, kept for messages; `id` is what a jump names.
struct Row {
  size_t row;
  int id, mode, level, sequence, jump;
};

// Judges the first two numbers of the cell and ignores further ones. "0|0" and "4|4" pass, since
// equal bounds are allowed; "4" has no upper bound and "5|3" runs downwards.
void checkBounds(Book& book, const Table& t, size_t r, const char* column) {
  std::vector<double> b;
  if (!decimalNumbers(t.cell(r, column), b)) return;  // reported with the cells
  if (b.size() < 2) book.fail(t, r, column, quotedName(column) + ": needs a lower and an upper bound (seconds)");
  else if (b[0] < 0 || b[0] > b[1]) book.fail(t, r, column, quotedName(column) + ": the bounds must run from 0 or more upwards");
}

// `rows` must not be empty, because back() is taken at once; checkLevels passes groups that a
// push_back created. The last row is the last in sheet order, not the one with the highest
// sequence number.
void checkOneLevel(Book& book, const Table& t, const std::vector<Row>& rows) {
  const Row& last = rows.back();
  std::map<int, size_t> sequences;
  for (const Row& x : rows) {
    // emplace keeps the first row of a sequence, so a third use is reported against the first
    // line, not the second.
    auto [it, fresh] = sequences.emplace(x.sequence, x.row);
    if (!fresh)
      book.fail(t, x.row, L::KEY_MonsterSequenceID,
                quotedName(L::KEY_MonsterSequenceID) + ": sequence " + n(x.sequence) + " is already on line " +
                    n(t.line(it->second)) + " of this level");
    // Comparing addresses tells the rows apart even when their values are equal.
    if (x.jump != 0 && &x != &last)
      book.fail(t, x.row, L::KEY_JumpNode,
                quotedName(L::KEY_JumpNode) + ": only the last sequence of a level may jump (line " + n(t.line(last.row)) +
                    " is this level's last)");
  }
  if (last.jump == 0) return;
  // A jump names a row id, not a sequence number. With rows 11, 12 and 13 and the jump on 13, a
  // jump to 12 is accepted, 13 is a jump to itself and 20 finds no target.
  const Row* target = nullptr;
  for (const Row& x : rows)
    if (x.id == last.jump) target = &x;
  std::string where = "mode " + n(last.mode) + " level " + n(last.level);
  if (!target)
    book.fail(t, last.row, L::KEY_JumpNode, quotedName(L::KEY_JumpNode) + ": row " + n(last.jump) + " is not a row of " + where);
  else if (target == &last)
    book.fail(t, last.row, L::KEY_JumpNode,
              quotedName(L::KEY_JumpNode) + ": jumps to its own row, the last sequence of " + where);
}

}  // namespace

void checkLevels(Book& book) {
  const Table* levels = book.table("Level");
  if (!levels) return;
  const Table& t = *levels;
  const Table* modes = book.table("Mode");
  const Table* monsters = book.table("Monster");
  std::string monsterFile = monsters ? std::filesystem::path(monsters->path()).filename().string() : "";
  // (mode, level) -> its rows in sheet order, the order the director plays them.
  std::map<std::pair<int, int>, std::vector<Row>> byLevel;
  for (size_t r = 0; r < t.size(); ++r) {
    Row x{r, t.id(r), 0, 0, 0, 0};
    // Reading stops at the first cell that is not a whole number. Such a row stays out of
    // `byLevel`, so the zeros it was set up with can't pass for a mode or a level.
    bool grouped = wholeNumber(t.cell(r, L::KEY_ModeType), x.mode) && wholeNumber(t.cell(r, L::KEY_Level), x.level) &&
                   wholeNumber(t.cell(r, L::KEY_MonsterSequenceID), x.sequence) &&
                   wholeNumber(t.cell(r, L::KEY_JumpNode), x.jump);
    // The mode is read again because `grouped` may have failed on another cell, and this lookup
    // needs the mode alone.
    if (modes && t.has(L::KEY_ModeType) && wholeNumber(t.cell(r, L::KEY_ModeType), x.mode) && modes->rowOf(x.mode) < 0)
      book.fail(t, r, L::KEY_ModeType, quotedName(L::KEY_ModeType) + ": mode " + n(x.mode) + " is not in Mode.tsv");
    std::vector<int> ids;
    if (monsters && wholeNumbers(t.cell(r, L::KEY_MonsterID), ids))
      for (int m : ids)
        if (monsters->rowOf(m) < 0)
          book.fail(t, r, L::KEY_MonsterID, quotedName(L::KEY_MonsterID) + ": monster " + n(m) + " is not in " + monsterFile);
    checkBounds(book, t, r, L::KEY_NextWaveTime);
    checkBounds(book, t, r, L::KEY_NoMonsterTime);
    if (grouped) byLevel[{x.mode, x.level}].push_back(x);
  }
  std::map<int, std::set<int>> levelsOfMode;
  for (const auto& [key, rows] : byLevel) {
    checkOneLevel(book, t, rows);
    levelsOfMode[key.first].insert(key.second);
    if (key.first != DataMode::Xunlian) continue;
    // The training setup keeps the sequences whose ids the player ticked: 1 to 4.
    std::set<int> have;
    for (const Row& x : rows) have.insert(x.sequence);
    for (int s = 1; s <= 4; ++s)
      if (!have.count(s))
        book.fail(t, rows.front().row, L::KEY_MonsterSequenceID,
                  quotedName(L::KEY_MonsterSequenceID) + ": training level " + n(key.second) + " has no sequence " + n(s) +
                      " (the training setup picks 1 to 4)");
  }
  for (const auto& [mode, numbers] : levelsOfMode) {
    int top = *numbers.rbegin();
    // With levels 1, 2 and 5, `top` is 5 and both 3 and 4 are reported on the first row of level
    // 5, the next level that exists.
    for (int l = 1; l < top; ++l) {
      if (numbers.count(l)) continue;
      const Row& next = byLevel.at({mode, *numbers.upper_bound(l)}).front();
      book.fail(t, next.row, L::KEY_Level,
                quotedName(L::KEY_Level) + ": mode " + n(mode) + " has no level " + n(l) + " (its levels run to " + n(top) + ")");
    }
  }
  if (!modes) return;
  // The lookup the other way round: the cell is compared as text, so exactly "0" counts as listed.
  for (size_t r = 0; r < modes->size(); ++r)
    if (modes->cell(r, DataMode::KEY_IsShow) == "0" && !levelsOfMode.count(modes->id(r)))
      book.fail(*modes, r, DataMode::KEY_IsShow,
                quotedName(DataMode::KEY_IsShow) + ": mode " + n(modes->id(r)) + " is listed but Level.tsv has no level for it");
}

}  // namespace sheetbake

/*
 * Reads sheet texts and gathers content faults as "path:line:column: message" strings. checkTexts
 * parses each text and goes on to checkContent only when all of them parsed; checkContent builds a
 * Book and runs the three passes over it. A Table points at its SheetFile instead of copying it,
 * so the files must outlive the Book and stay where they are.
 */
#include "tools/sheetbake/Content.h"

#include <climits>
#include <filesystem>

#include "tools/sheetbake/Book.h"
#include "tools/sheetbake/Schema.h"

namespace sheetbake {

bool decimalNumber(const std::string& text, double& out) {
  size_t dot = text.find('.');
  int whole = 0, fraction = 0;
  if (dot == std::string::npos) {
    if (!wholeNumber(text, whole)) return false;
    out = whole;
    return true;
  }
  std::string left = text.substr(0, dot), right = text.substr(dot + 1);
  // Nine digits always fit an int, so a longer fraction is refused. The '-' test stops "1.-5",
  // whose right part could read as a number by itself.
  if (left.empty() || left == "-" || right.empty() || right[0] == '-' || right.size() > 9 ||
      !wholeNumber(left, whole) || !wholeNumber(right, fraction))
    return false;
  double f = fraction;
  for (size_t k = 0; k < right.size(); ++k) f /= 10;
  // "-2.25" gives whole -2 and f 0.25, and subtracting makes -2.25. The sign is read from the text
  // because "-0" as an int has lost it, and "-0.5" would come out positive.
  out = left[0] == '-' ? whole - f : whole + f;
  return true;
}

// Always returns at least one piece: empty text gives one empty piece, and "a|" gives "a" and an
// empty one.
std::vector<std::string> pieces(const std::string& text, char separator) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == separator) out.emplace_back();
    else out.back().push_back(c);
  }
  return out;
}

namespace {
// Stops at the first unreadable entry, leaving the earlier ones in out, so use out only after
// true.
template <class T>
bool listOf(const std::string& text, std::vector<T>& out, bool (*read)(const std::string&, T&)) {
  out.clear();
  if (text.empty()) return false;
  for (const auto& p : pieces(text, '|')) {
    T v{};
    if (!read(p, v)) return false;
    out.push_back(v);
  }
  return true;
}
}  // namespace

bool wholeNumbers(const std::string& text, std::vector<int>& out) { return listOf(text, out, wholeNumber); }
bool decimalNumbers(const std::string& text, std::vector<double>& out) { return listOf(text, out, decimalNumber); }

Table::Table(const SheetFile& file) : mFile(&file) {
  const Sheet& s = file.sheet;
  for (size_t c = 0; c < s.keys.size(); ++c) mColumns.emplace(s.keys[c], static_cast<int>(c));
  // checkSheet has read every id already.
  int idColumn = mColumns.count("Id") ? mColumns.at("Id") : 0;
  for (size_t r = 0; r < s.rows.size(); ++r) {
    int id = 0;
    wholeNumber(s.rows[r][idColumn], id);
    mIds.push_back(id);
    // emplace keeps the first row when an id repeats, so rowOf finds that one.
    mRows.emplace(id, static_cast<int>(r));
  }
}

int Table::columnNo(const std::string& column) const {
  auto it = mColumns.find(column);
  return it == mColumns.end() ? static_cast<int>(keys().size()) + 1 : it->second + 1;
}

const std::string& Table::cell(size_t row, const std::string& column) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string none;
  auto it = mColumns.find(column);
  return it == mColumns.end() ? none : mFile->sheet.rows[row][it->second];
}

int Table::rowOf(int id) const {
  auto it = mRows.find(id);
  return it == mRows.end() ? -1 : it->second;
}

Book::Book(const std::vector<SheetFile>& files) {
  std::string folder;
  for (const auto& f : files) {
    // Ends up as the folder of the last file, which is where a missing sheet is reported below.
    folder = std::filesystem::path(f.path).parent_path().string();
    if (!findSheet(f.name)) {
      issues.push_back(f.path + ":1:1: \"" + f.name + "\" is not one of the game's sheets");
      continue;
    }
    // f refers to the caller's element, so the pointer Table keeps stays valid after the loop. A
    // repeated name leaves the first table in place.
    if (!mTables.emplace(f.name, Table(f)).second) issues.push_back(f.path + ":1:1: sheet " + f.name + " given twice");
  }
  for (const auto& s : gameSheets()) {
    if (mTables.count(s.name)) continue;
    std::string path = (std::filesystem::path(folder) / (std::string(s.name) + ".tsv")).string();
    issues.push_back(path + ":1:1: missing: the game loads the sheet " + s.name);
  }
}

const Table* Book::table(const std::string& name) const {
  auto it = mTables.find(name);
  return it == mTables.end() ? nullptr : &it->second;
}

void Book::fail(const Table& table, int line, const std::string& column, const std::string& message) {
  issues.push_back(table.path() + ":" + std::to_string(line) + ":" + std::to_string(table.columnNo(column)) + ": " +
                   message);
}

std::vector<std::string> checkContent(const std::vector<SheetFile>& files) {
  Book book(files);
  checkCells(book);
  checkReferences(book);
  checkLevels(book);
  // issues is a member, so without the move it would be copied.
  return std::move(book.issues);
}

std::vector<std::string> checkTexts(const std::vector<std::pair<std::string, std::string>>& texts,
                                    std::vector<SheetFile>& files) {
  std::vector<std::string> issues;
  files.clear();
  for (const auto& [path, text] : texts) {
    // The sheet's name is the file name without its extension: "data/Waves.tsv" gives "Waves".
    SheetFile f{std::filesystem::path(path).stem().string(), path, {}};
    std::string error;
    // checkSheet runs only on a sheet that was read, and each file adds at most one issue here.
    if (!readTsv(text, path, f.sheet, error) || !checkSheet(f.sheet, path, error)) issues.push_back(error);
    files.push_back(std::move(f));
  }
  return issues.empty() ? checkContent(files) : issues;
}

}  // namespace sheetbake

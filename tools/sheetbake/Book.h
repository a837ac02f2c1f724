#pragma once
// The sheets of one content check, indexed by column name and id, and the list of faults found.
// Internal to the baker's content checks.
#include <map>
#include <string>
#include <vector>

#include "tools/sheetbake/Content.h"

namespace sheetbake {

// Strict readings of cell text (and wholeNumber of SheetBake.h): no blanks, '.' as the decimal point.
bool decimalNumber(const std::string& text, double& out);
std::vector<std::string> pieces(const std::string& text, char separator);
// At least one entry, every entry readable.
bool wholeNumbers(const std::string& text, std::vector<int>& out);
bool decimalNumbers(const std::string& text, std::vector<double>& out);

class Table {
 public:
  explicit Table(const SheetFile& file);

  const std::string& path() const { return mFile->path; }
  size_t size() const { return mFile->sheet.rows.size(); }
  bool has(const std::string& column) const { return mColumns.count(column) != 0; }
  // 1-based; a missing column is placed one past the last.
  int columnNo(const std::string& column) const;
  // The cell text; empty when the column is missing (that fault is reported on its own).
  const std::string& cell(size_t row, const std::string& column) const;
  int line(size_t row) const { return mFile->sheet.lines[row]; }
  int id(size_t row) const { return mIds[row]; }
  // The row holding `id`, or -1.
  int rowOf(int id) const;
  const std::vector<std::string>& keys() const { return mFile->sheet.keys; }

 private:
  const SheetFile* mFile;
  std::map<std::string, int> mColumns;
  std::vector<int> mIds;
  std::map<int, int> mRows;
};

class Book {
 public:
  explicit Book(const std::vector<SheetFile>& files);

  // The game sheet of that name, or null when it was not given.
  const Table* table(const std::string& name) const;
  void fail(const Table& table, int line, const std::string& column, const std::string& message);
  void fail(const Table& table, size_t row, const std::string& column, const std::string& message) {
    fail(table, table.line(row), column, message);
  }

  std::vector<std::string> issues;

 private:
  std::map<std::string, Table> mTables;
};

// The three passes, in this order.
void checkCells(Book& book);       // columns and cell syntax, per sheet
void checkReferences(Book& book);  // ids across sheets, constants, language keys
void checkLevels(Book& book);      // what the wave director expects of a level's rows

}  // namespace sheetbake

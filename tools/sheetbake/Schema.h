#pragma once
// What the game reads from each of its eight sheets: every column (named by the row views'
// KEY_ constants, so a renamed column in the code is a renamed column here) and the kind of
// text each cell must hold.
#include <climits>
#include <string>
#include <vector>

namespace sheetbake {

enum class Cell {
  Int,         // a whole number
  Float,       // a decimal number, '.' as the point
  Text,        // anything, empty included
  Word,        // text that must not be empty (names, sound clips, language keys)
  IntList,     // whole numbers split at '|', at least one
  FloatList,   // decimal numbers split at '|', at least one
  TextList,    // empty, or texts split at '|' with no empty entry
  Colour,      // r,g,b, each 0 to 255
  ColourList,  // empty (white), or colours split at '|'
};

struct Column {
  const char* name;
  Cell kind;
  int lo = INT_MIN;  // bounds of a whole number or of every entry of a list of them
  int hi = INT_MAX;
};

struct SheetSchema {
  const char* name;
  std::vector<Column> columns;
};

// The eight sheets, in the order the game loads them.
const std::vector<SheetSchema>& gameSheets();
const SheetSchema* findSheet(const std::string& name);

// Language keys the game's code asks for by name; every other key comes from a sheet cell.
const std::vector<std::string>& codeLanguageKeys();
// Constant keys shown as texts only (the ammunition panel's damage labels); they may be empty.
const std::vector<std::string>& textConstantKeys();

}  // namespace sheetbake

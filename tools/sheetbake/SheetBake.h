#pragma once
// Authored sheets (TSV: first line the column names, one row per line, cells split at tabs)
// baked into the game's scrambled {"keys": [...], "datas": [[...], ...]} sheets.
//
// TSV rules: a UTF-8 byte-order mark and '\r' line ends are accepted; blank lines and lines
// whose first cell starts with '#' are skipped; a cell may be quoted ("a ""b""") as
// spreadsheets export it. Every row has exactly as many cells as the header has names.
#include <string>
#include <vector>

namespace sheetbake {

struct Sheet {
  std::vector<std::string> keys;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // the TSV line of each row, for messages
};

// A whole number that fits an int: an optional '-' and digits, nothing else.
bool wholeNumber(const std::string& text, int& out);

// Reads the TSV text. On failure returns false with "file:line:column: message" in `error`.
bool readTsv(const std::string& text, const std::string& fileName, Sheet& out, std::string& error);
// The format checks the loader relies on: an "Id" column, unique column names, whole-number
// and unique ids.
bool checkSheet(const Sheet& sheet, const std::string& fileName, std::string& error);
// The plain JSON text; cells that are canonical whole numbers become JSON numbers.
std::string toJson(const Sheet& sheet);
// toJson, scrambled with the sheet's name; false when a cell is not valid UTF-8.
bool scramble(const Sheet& sheet, const std::string& sheetName, const std::string& fileName, std::string& out,
              std::string& error);
// readTsv + checkSheet + scramble. The format only: the game's content checks (Content.h) need
// the eight sheets together.
bool bake(const std::string& tsvText, const std::string& sheetName, const std::string& fileName, std::string& out,
          std::string& error);

}  // namespace sheetbake

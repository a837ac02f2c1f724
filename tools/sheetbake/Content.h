#pragma once
// The content checks run on the game's eight sheets as a set before any is written: columns the
// code reads, cell syntax, ids that point into other sheets, language keys, and the level rows
// the wave director relies on. Each message is "file:line:column: text".
#include <string>
#include <utility>
#include <vector>

#include "tools/sheetbake/SheetBake.h"

namespace sheetbake {

struct SheetFile {
  std::string name;  // the sheet's name ("Gun")
  std::string path;  // as named in messages
  Sheet sheet;       // already through readTsv and checkSheet
};

// Every fault found, in sheet order; empty when the set is fit to ship. A sheet that is not one
// of the game's, or one of the eight that is missing, is a fault too.
std::vector<std::string> checkContent(const std::vector<SheetFile>& files);

// The set given as (path, TSV text), each named after its file: the format of every sheet
// (readTsv, checkSheet), then, when all are readable, checkContent. `files` receives the sheets.
std::vector<std::string> checkTexts(const std::vector<std::pair<std::string, std::string>>& texts,
                                    std::vector<SheetFile>& files);

}  // namespace sheetbake

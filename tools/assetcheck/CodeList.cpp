// The code list: resource paths the game's code names itself, one per line.
#include "engine/core/Str.h"
#include "engine/io/Files.h"
#include "tools/assetcheck/AssetCheck.h"

namespace assetcheck {

// Appends to out and never clears it, so the collectors can share one Names. An unreadable list
// becomes a single fault and not a silent pass.
void collectCodeList(const std::string& listFile, const std::string& origin, Names& out) {
  auto text = gs::files::readAll(listFile);
  if (!text) {
    out.faults.push_back({origin, listFile, "cannot be read"});
    return;
  }
  int lineNo = 0;
  for (const std::string& raw : gs::split(*text, '\n')) {
    // Counted before blank and comment lines are skipped, so the reported number matches the file.
    ++lineNo;
    // Without a "#", find gives npos and substr keeps the whole line.
    const std::string line = gs::trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const std::string place = gs::str("line ", lineNo);
    if (gs::endsWith(line, ".png") || gs::endsWith(line, ".wav")) {
      out.faults.push_back({origin, place, "\"" + line + "\": resource paths are written without an extension"});
    } else if (gs::endsWith(line, "/")) {
      out.faults.push_back({origin, place, "\"" + line + "\" is a folder, not a picture or sound"});
    } else {
      out.named.push_back({origin, place, gs::startsWith(line, "Audio/") ? Kind::Sound : Kind::Picture, line});
    }
  }
}

}  // namespace assetcheck

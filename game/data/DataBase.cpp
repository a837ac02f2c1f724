/*
 * Reads the cells of one sheet row as typed values. The readers fetch text through cell(), which
 * finds the column by name and logs a miss, and then convert it; a null from cell() turns into the
 * reader's fallback value. The view keeps plain pointers to the row and the sheet, so both must
 * outlive it.
 */
#include "game/data/DataBase.h"

#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "game/data/TextValue.h"

DataBase::DataBase(const DBData::Row* record, const DBData* sheet, int id)
    : mRecord(record), mSheet(sheet), mViewId(id) {}

const std::string* DataBase::cell(const std::string& key) const {
  const std::string sheetName = mSheet ? mSheet->name() : std::string("?");
  if (!mRecord || !mSheet) {
    gs::Log::error(gs::str("DataBase: sheet ", sheetName, " has no row with id ", mViewId, " (reading \"", key, "\")"));
    return nullptr;
  }
  int c = mSheet->columnIndex(key);
  if (c < 0) {
    gs::Log::error(gs::str("DataBase: sheet ", sheetName, " has no column \"", key, "\" (row id ", mViewId, ")"));
    return nullptr;
  }
  // Rows are indexed by column position without a bounds check, so a row needs as many cells as
  // the sheet has column names. The pointer is into the sheet, not a copy.
  return &(*mRecord)[c];
}

int DataBase::getIntValue(const std::string& key) const {
  const std::string* t = cell(key);
  int v = 0;
  // Text that is present but does not parse gives 0 without a log entry, unlike a missing column.
  return t && TextValue::parseInt(*t, v) ? v : 0;
}

float DataBase::getFloatValue(const std::string& key) const {
  const std::string* t = cell(key);
  float v = 0;
  return t && TextValue::parseFloat(*t, v) ? v : 0.0f;
}

std::string DataBase::getStringValue(const std::string& key) const {
  const std::string* t = cell(key);
  return t ? *t : std::string();
}

// "3||5" gives [3, 0, 5]: a piece that does not parse becomes 0 rather than being dropped, so
// positions stay aligned with the text.
std::vector<int> DataBase::getIntArray(const std::string& key) const {
  std::vector<int> out;
  for (const auto& piece : gs::split(getStringValue(key), '|')) {
    int v = 0;
    out.push_back(TextValue::parseInt(piece, v) ? v : 0);
  }
  return out;
}

std::vector<float> DataBase::getFloatArray(const std::string& key) const {
  std::vector<float> out;
  for (const auto& piece : gs::split(getStringValue(key), '|')) {
    float v = 0;
    out.push_back(TextValue::parseFloat(piece, v) ? v : 0.0f);
  }
  return out;
}

std::vector<std::string> DataBase::getStringArray(const std::string& key) const {
  std::string text = getStringValue(key);
  if (text.empty()) return {};
  return gs::split(text, '|');
}

// "255,128,0" gives about (1, 0.5, 0). In "255,x,0" only the bad piece becomes 0 and the whole
// text is logged. Pieces after the third are ignored, and values above 255 are not clamped.
gs::Color DataBase::parseColor(const std::string& text, const std::string& key) const {
  auto pieces = gs::split(text, ',');
  float rgb[3] = {0, 0, 0};
  bool bad = pieces.size() < 3;
  for (size_t i = 0; i < 3 && i < pieces.size(); ++i)
    if (!TextValue::parseFloat(pieces[i], rgb[i])) bad = true, rgb[i] = 0;
  if (bad)
    gs::Log::error(gs::str("DataBase: sheet ", mSheet ? mSheet->name() : std::string("?"), ", row id ", mViewId,
                           ", column \"", key, "\": \"", text, "\" is not a colour r,g,b"));
  return gs::Color(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
}

gs::Color DataBase::getColorValue(const std::string& key) const {
  const std::string* t = cell(key);
  if (!t) return gs::Color(0, 0, 0, 1);
  return parseColor(*t, key);
}

// A missing column gives an empty list, while an empty cell gives one white.
std::vector<gs::Color> DataBase::getColorArray(const std::string& key) const {
  const std::string* t = cell(key);
  if (!t) return {};
  if (t->empty()) return {gs::Color::white()};
  std::vector<gs::Color> out;
  for (const auto& piece : gs::split(*t, '|')) out.push_back(parseColor(piece, key));
  return out;
}

/*
 * Turns a sheet's JSON text into rows of text cells and indexes them by column name and by id. The
 * parser checks the document, the column names and each row in that order, then builds the
 * indexes; the first fault stops it with a null result and a message that says where. Rows and
 * columns count from 1 in messages but from 0 in the indexes. Lookups go through the two
 * dictionaries and return pointers into the stored rows.
 */
#include "game/data/DBData.h"

#include <nlohmann/json.hpp>

#include "engine/core/Str.h"
#include "engine/io/JsonRead.h"
#include "game/data/JsonLists.h"
#include "game/data/TextValue.h"

namespace {
// "row 4, column \"Atk\": " for a fault inside a cell; the column names come from what was read
// before the fault (the keys precede the rows in every sheet the build writes).
std::string placeOf(const nlohmann::json& partial, const std::vector<std::string>& path) {
  // A fault outside the rows gets its plain path. The path {"datas", "3", "1"} with keys Id and
  // Atk gives row 4, column "Atk"; if that name was not read, it gives column 2.
  if (path.size() < 2 || path[0] != "datas") return path.empty() ? std::string() : gs::jsonread::pathText(path) + ": ";
  auto row = gs::parseInteger(path[1]);
  std::string place = gs::str("row ", row ? *row + 1 : 0);
  if (path.size() >= 3) {
    auto column = gs::parseInteger(path[2]);
    const nlohmann::json* keys = gs::jsonread::find(partial, "keys");
    if (column && keys && keys->is_array() && *column < static_cast<long long>(keys->size()) &&
        (*keys)[static_cast<size_t>(*column)].is_string())
      place += gs::str(", column \"", (*keys)[static_cast<size_t>(*column)].get<std::string>(), "\"");
    else if (column)
      place += gs::str(", column ", *column + 1);
  }
  return place + ": ";
}
}  // namespace

std::unique_ptr<DBData> DBData::parse(const std::string& name, const std::string& text, std::string& error) {
  nlohmann::json doc;
  gs::jsonread::ParseFailure failure;
  // On failure doc is still passed to placeOf, which looks in it for the column names.
  if (!gs::jsonread::parse(text, doc, failure)) {
    error = gs::str(placeOf(doc, failure.path), "not valid JSON (", failure.message, ")");
    return nullptr;
  }
  if (!doc.is_object()) {
    error = "the sheet is not a JSON object";
    return nullptr;
  }
  auto keysIt = doc.find("keys");
  auto datasIt = doc.find("datas");
  if (keysIt == doc.end() || !keysIt->is_array()) {
    error = "no \"keys\" array";
    return nullptr;
  }
  if (datasIt == doc.end() || !datasIt->is_array()) {
    error = "no \"datas\" array";
    return nullptr;
  }
  std::vector<std::string> keys;
  keys.reserve(keysIt->size());
  for (size_t c = 0; c < keysIt->size(); ++c) {
    const auto& k = (*keysIt)[c];
    if (!k.is_string()) {
      error = gs::str("column ", c + 1, ": a column name must be text");
      return nullptr;
    }
    keys.push_back(k.get<std::string>());
  }
  std::vector<Row> rows;
  rows.reserve(datasIt->size());
  for (size_t r = 0; r < datasIt->size(); ++r) {
    const auto& src = (*datasIt)[r];
    if (!src.is_array()) {
      error = gs::str("row ", r + 1, ": a row must be an array of cells");
      return nullptr;
    }
    // Only short rows are refused; cells beyond the last column are ignored. With 2 cells for 3
    // columns, keys[2] is the first missing one, and the size test keeps that index in range.
    if (src.size() < keys.size()) {
      error = gs::str("row ", r + 1, ": ", src.size(), " cells for ", keys.size(), " columns (column \"",
                      keys[src.size()], "\" is missing)");
      return nullptr;
    }
    Row row(keys.size());
    for (size_t c = 0; c < keys.size(); ++c) {
      // Numbers become text here too, so the readers of a sheet deal with a single cell type.
      if (!JsonLists::scalarText(src[c], row[c])) {
        error = gs::str("row ", r + 1, ", column \"", keys[c], "\": a cell must be text or a number, not ",
                        src[c].type_name());
        return nullptr;
      }
    }
    rows.push_back(std::move(row));
  }
  auto sheet = std::make_unique<DBData>(name, std::move(keys), std::move(rows));
  // The constructor only stores the data, so lookups find nothing until this has run. A duplicate
  // column or a bad id discards the whole sheet.
  if (!sheet->buildIndexes(error)) return nullptr;
  return sheet;
}

DBData::DBData(std::string name, std::vector<std::string> keys, std::vector<Row> datas)
    : mName(std::move(name)), mKeys(std::move(keys)), mDatas(std::move(datas)) {}

bool DBData::buildIndexes(std::string& error) {
  mKeyDic.clear();
  mIdDic.clear();
  mIds.clear();
  for (size_t c = 0; c < mKeys.size(); ++c) {
    // emplace refuses a name that is already present, so a repeated column is caught instead of
    // hiding one of the two.
    if (!mKeyDic.emplace(mKeys[c], static_cast<int>(c)).second) {
      error = gs::str("column ", c + 1, ": \"", mKeys[c], "\" appears twice");
      return false;
    }
  }
  auto idIt = mKeyDic.find(KEY_Id);
  if (idIt == mKeyDic.end()) {
    error = "no \"Id\" column";
    return false;
  }
  const int idColumn = idIt->second;
  mIds.reserve(mDatas.size());
  for (size_t r = 0; r < mDatas.size(); ++r) {
    const std::string& cell = mDatas[r][idColumn];
    int id = 0;
    if (!TextValue::parseInt(cell, id)) {
      error = gs::str("row ", r + 1, ", column \"Id\": \"", cell, "\" is not a whole number");
      return false;
    }
    // When the id is taken, the iterator points at the earlier entry. If rows 2 and 5 both hold id
    // 7, the fault is placed at row 5 and names row 2 as the user.
    auto [it, fresh] = mIdDic.emplace(id, static_cast<int>(r));
    if (!fresh) {
      error = gs::str("row ", r + 1, ", column \"Id\": id ", id, " is already used by row ", it->second + 1);
      return false;
    }
    // Filled in row order, so mIds[r] is the id of mDatas[r].
    mIds.push_back(id);
  }
  return true;
}

const DBData::Row* DBData::getData(int id) const {
  auto it = mIdDic.find(id);
  // The pointer refers to the sheet's own storage, so it must not outlive the sheet.
  return it == mIdDic.end() ? nullptr : &mDatas[it->second];
}

int DBData::columnIndex(const std::string& key) const {
  auto it = mKeyDic.find(key);
  return it == mKeyDic.end() ? -1 : it->second;
}

const std::string* DBData::getValueByKey(int id, const std::string& key) const {
  const Row* row = getData(id);
  int c = columnIndex(key);
  // An unknown id and an unknown column both give null, which keeps them apart from a cell that
  // exists but is empty.
  if (!row || c < 0) return nullptr;
  // Needs no bounds check because parse gives each row exactly one cell per column.
  return &(*row)[c];
}

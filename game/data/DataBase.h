#pragma once
// The typed view of one sheet row, the base of every sheet's row view. Readers parse the cell
// text on every call. Reading a column the sheet lacks, or from a view whose id is not in the
// sheet, is a data error: it is logged (sheet, id, column) and the type's zero value returned.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/DBData.h"

class DataBase {
 public:
  // `record` may be null: a view for an id the sheet lacks.
  DataBase(const DBData::Row* record, const DBData* sheet, int id);
  virtual ~DataBase() = default;

  bool hasRecord() const { return mRecord != nullptr; }
  int getId() const { return getIntValue(DBData::KEY_Id); }

  // The cell text as a decimal integer; 0 when it does not parse.
  int getIntValue(const std::string& key) const;
  // The cell text as a decimal number ('.' decimal point); 0 when it does not parse.
  float getFloatValue(const std::string& key) const;
  std::string getStringValue(const std::string& key) const;
  // Split at every '|', empty pieces kept; an empty cell gives [0].
  std::vector<int> getIntArray(const std::string& key) const;
  std::vector<float> getFloatArray(const std::string& key) const;
  // An empty cell gives no strings; otherwise split at every '|', empty pieces kept.
  std::vector<std::string> getStringArray(const std::string& key) const;
  // "r,g,b" from 0 to 255, each piece a number (strictly), alpha 1.
  gs::Color getColorValue(const std::string& key) const;
  // An empty cell gives one opaque white; otherwise colours split at '|'.
  std::vector<gs::Color> getColorArray(const std::string& key) const;

 protected:
  const DBData::Row* mRecord;
  const DBData* mSheet;
  int mViewId;

 private:
  const std::string* cell(const std::string& key) const;
  gs::Color parseColor(const std::string& text, const std::string& key) const;
};

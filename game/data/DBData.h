#pragma once
// One loaded sheet: column names, rows of cells (kept as their text form) and the indexes by
// column name and by row id.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class DBData {
 public:
  using Row = std::vector<std::string>;
  static constexpr const char* KEY_Id = "Id";

  // The plain sheet text {"keys": [...], "datas": [[...], ...]} of sheet `name`. Null when it
  // breaks the format; `error` then says where (row and column where known).
  static std::unique_ptr<DBData> parse(const std::string& name, const std::string& text, std::string& error);

  DBData(std::string name, std::vector<std::string> keys, std::vector<Row> datas);
  // Builds the indexes; false with the reason when a column repeats or an id is bad.
  bool buildIndexes(std::string& error);

  const std::string& name() const { return mName; }
  const std::vector<int>& getIds() const { return mIds; }
  const std::vector<Row>& getDatas() const { return mDatas; }
  const std::vector<std::string>& getKeys() const { return mKeys; }
  const std::unordered_map<std::string, int>& getMapping() const { return mKeyDic; }
  int getCount() const { return static_cast<int>(mDatas.size()); }

  // The row with that id, or null.
  const Row* getData(int id) const;
  // The cell, or null when the sheet has no such id or no such column.
  const std::string* getValueByKey(int id, const std::string& key) const;
  // The column's position, or -1.
  int columnIndex(const std::string& key) const;

 private:
  std::string mName;
  std::vector<std::string> mKeys;
  std::vector<Row> mDatas;
  std::unordered_map<std::string, int> mKeyDic;
  std::unordered_map<int, int> mIdDic;
  std::vector<int> mIds;
};

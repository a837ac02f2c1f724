// Sheets: the input is a sheet's plain text; when it loads, every cell of every row is read
// through every typed reader.
#include "game/data/DBData.h"
#include "game/data/DataBase.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gs::fuzz::quiet();
  std::string error;
  auto sheet = DBData::parse("Fuzz", gs::fuzz::text(data, size), error);
  if (!sheet) return 0;
  for (int id : sheet->getIds()) {
    DataBase row(sheet->getData(id), sheet.get(), id);
    for (const std::string& key : sheet->getKeys()) {
      (void)row.getIntValue(key);
      (void)row.getFloatValue(key);
      (void)row.getIntArray(key);
      (void)row.getFloatArray(key);
      (void)row.getStringArray(key);
      (void)row.getColorValue(key);
      (void)row.getColorArray(key);
    }
  }
  return 0;
}

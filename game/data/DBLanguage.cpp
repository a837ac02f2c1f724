/*
 * Turns the language sheet into a map from language to key to text, then answers lookups against
 * the current language. The state sits in function-local statics, created on first use. init()
 * needs the sheets loaded first, as DataManager::init() arranges; until it has run, every lookup
 * gives empty text.
 */
#include "game/data/DBLanguage.h"

#include "engine/core/Log.h"
#include "game/data/DBData.h"
#include "game/data/DataManager.h"

DBLanguage::Dictionary& DBLanguage::dic() {
  static Dictionary d;
  return d;
}

bool& DBLanguage::built() {
  static bool b = false;
  return b;
}

std::string& DBLanguage::language() {
  static std::string name = "English";
  return name;
}

void DBLanguage::reset() {
  dic().clear();
  built() = false;
  language() = "English";
}

void DBLanguage::init() {
  if (built()) return;
  const DBData* db = DataManager::getDBData(mName);
  if (!db) return;
  // Set only once the sheet is there, so a call that came too early can be repeated.
  built() = true;
  const int k = db->columnIndex(KEY_Key);
  if (k < 0) {
    gs::Log::error("DBLanguage.init: the Language sheet has no \"Key\" column");
    return;
  }
  Dictionary& d = dic();
  const auto& keys = db->getKeys();
  // Creates each language's map up front, so a language is listed even when the sheet has no rows.
  for (size_t c = k + 1; c < keys.size(); ++c) d[keys[c]];
  for (const auto& row : db->getDatas()) {
    for (size_t c = k + 1; c < keys.size(); ++c) {
      std::string text;
      const std::string& cell = row[c];
      text.reserve(cell.size());
      for (size_t i = 0; i < cell.size(); ++i) {
        // A backslash that ends the cell or precedes another letter is kept as it is.
        if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
          text.push_back('\n');
          ++i;
        } else {
          text.push_back(cell[i]);
        }
      }
      d[keys[c]].emplace(row[k], std::move(text));
    }
  }
}

const DBLanguage::Dictionary& DBLanguage::getLanguageData() { return dic(); }

std::string DBLanguage::GetValue(const std::string& key) {
  const Dictionary& d = dic();
  auto lang = d.find(language());
  if (lang == d.end()) return {};
  auto it = lang->second.find(key);
  return it == lang->second.end() ? std::string() : it->second;
}

void DBLanguage::setCurrentLanguage(std::string name) { language() = std::move(name); }
const std::string& DBLanguage::currentLanguage() { return language(); }

/*
 * Looks texts up by language and key, and tells listeners when the current language changes.
 * Lookups never fail: a missing text returns its key.
 */
#include "engine/i18n/Localization.h"

#include "engine/core/Log.h"

namespace gs {

Localization::Localization(Engine& engine) { (void)engine; }

void Localization::setDictionary(Dictionary dictionary) {
  mDictionary = std::move(dictionary);
  // A new dictionary may lack other keys, so each missing one may warn once more.
  mWarned.clear();
}

void Localization::set(Language language, const std::string& key, std::string text) {
  mDictionary[language][key] = std::move(text);
}

bool Localization::has(const std::string& key, Language language) const {
  auto table = mDictionary.find(language);
  return table != mDictionary.end() && table->second.count(key) > 0;
}

std::string Localization::get(const std::string& key, Language language) const {
  auto table = mDictionary.find(language);
  if (table != mDictionary.end()) {
    auto it = table->second.find(key);
    if (it != table->second.end()) return it->second;
  }
  // insert reports true only for a new pair, so each key warns once per language even when a label
  // asks for it every frame.
  if (mWarned.insert({language, key}).second)
    Log::warning(str("Localization: no text for key \"", key, "\" in ", languageName(language)));
  return key;
}

void Localization::setLanguage(Language language) {
  if (language == mLanguage) return;
  mLanguage = language;
  // A snapshot of ids: listeners may add or remove listeners while being told.
  std::vector<int> ids;
  ids.reserve(mListeners.size());
  for (const auto& l : mListeners) ids.push_back(l.first);
  // Each id is searched for again, so a listener removed by an earlier one is skipped, and one
  // added during the round is not called.
  for (int id : ids) {
    for (auto& l : mListeners) {
      if (l.first != id) continue;
      Listener fn = l.second;  // the entry may go while it runs
      fn(language);
      break;
    }
    if (mLanguage != language) return;  // a listener changed it again; that change has told everyone
  }
}

int Localization::addLanguageChangedListener(Listener listener) {
  // Ids start at 1 and are not reused, which leaves 0 free to mean no listener.
  int id = mNextListenerId++;
  mListeners.emplace_back(id, std::move(listener));
  return id;
}

void Localization::removeLanguageChangedListener(int id) {
  for (auto it = mListeners.begin(); it != mListeners.end(); ++it) {
    if (it->first == id) {
      mListeners.erase(it);
      return;
    }
  }
}

}  // namespace gs

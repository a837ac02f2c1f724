#pragma once
// The language dictionary (language -> key -> text) and the current language, with a signal when
// the language changes. One per engine: engine.system<Localization>().
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/System.h"
#include "engine/i18n/Language.h"

namespace gs {

class Engine;

class Localization : public System {
 public:
  using Table = std::map<std::string, std::string>;
  using Dictionary = std::map<Language, Table>;
  using Listener = std::function<void(Language)>;

  explicit Localization(Engine& engine);
  int order() const override { return frameOrder(FramePlace::Localization); }
  Localization() = default;

  void setDictionary(Dictionary dictionary);
  void set(Language language, const std::string& key, std::string text);
  void clear() { mDictionary.clear(); }
  const Dictionary& dictionary() const { return mDictionary; }
  bool has(const std::string& key) const { return has(key, mLanguage); }
  bool has(const std::string& key, Language language) const;

  // The text of `key` in the current (or given) language. A key the dictionary lacks gives the key
  // itself, so a missing entry shows up on screen instead of as a blank; it is warned about once.
  std::string get(const std::string& key) const { return get(key, mLanguage); }
  std::string get(const std::string& key, Language language) const;

  Language language() const { return mLanguage; }
  // Announces the change to every listener; setting the current language again announces nothing.
  void setLanguage(Language language);

  // Listeners run in the order they were added; one may remove itself or others while running.
  int addLanguageChangedListener(Listener listener);
  void removeLanguageChangedListener(int id);
  size_t listenerCount() const { return mListeners.size(); }

 private:
  Dictionary mDictionary;
  Language mLanguage = Language::English;
  std::vector<std::pair<int, Listener>> mListeners;
  int mNextListenerId = 1;
  mutable std::set<std::pair<Language, std::string>> mWarned;
};

}  // namespace gs

#pragma once
// The "Language" sheet: after "Key", one column per language ("English", "Chinese2",
// "Chinese"); mDic maps language -> key -> text, built once at boot.
#include <map>
#include <string>

class DBLanguage {
 public:
  static constexpr const char* mName = "Language";
  static constexpr const char* KEY_Key = "Key";
  using Dictionary = std::map<std::string, std::map<std::string, std::string>>;

  // Builds the dictionary; a second call does nothing. "\n" in a cell becomes a line break;
  // the first row of a key wins.
  static void init();
  static const Dictionary& getLanguageData();
  // The text of `key` in the current language; empty when the language or key is missing.
  static std::string GetValue(const std::string& key);

  // The current language's name as the localisation component reports it ("English" until
  // it says otherwise).
  static void setCurrentLanguage(std::string name);
  static const std::string& currentLanguage();

  static void reset();

 private:
  static Dictionary& dic();
  static bool& built();
  static std::string& language();
};

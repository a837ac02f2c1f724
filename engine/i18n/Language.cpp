/*
 * Converts languages to and from their stored numbers and names. languageFromName searches through
 * languageName, so the names are spelled in one place only.
 */
#include "engine/i18n/Language.h"

namespace gs {

const char* languageName(Language language) {
  switch (language) {
    case Language::English: return "English";
    case Language::Chinese2: return "Chinese2";
    case Language::Chinese: return "Chinese";
  }
  // Reached only by a value cast from outside the enum.
  return "English";
}

bool languageFromInt(int code, Language& out) {
  if (code < 0 || code >= kLanguageCount) return false;
  out = static_cast<Language>(code);
  return true;
}

bool languageFromName(const std::string& name, Language& out) {
  for (int i = 0; i < kLanguageCount; ++i) {
    if (name == languageName(static_cast<Language>(i))) {
      out = static_cast<Language>(i);
      return true;
    }
  }
  return false;
}

}  // namespace gs

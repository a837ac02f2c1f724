#pragma once
// The languages the game ships, numbered as the game stores them.
#include <string>

namespace gs {

enum class Language { English = 0, Chinese2 = 1, Chinese = 2 };

constexpr int kLanguageCount = 3;

const char* languageName(Language language);
// 0, 1 or 2; false (and `out` untouched) for any other number.
bool languageFromInt(int code, Language& out);
// "English", "Chinese2", "Chinese"; false for any other name.
bool languageFromName(const std::string& name, Language& out);
// Both Chinese variants are drawn with a CJK font.
inline bool isCjkLanguage(Language language) { return language != Language::English; }

}  // namespace gs

// The dictionary, the current language and its change signal, and a localised text re-reading its key.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "tests/support/TestSupport.h"

namespace gs::test {
namespace {

// Exercises the dictionary lookup first and then the two things built on it: the change signal and
// LocalizedText. A language change runs from setLanguage to the listeners, and an active
// LocalizedText answers by looking its key up again and pushing the result into the
// LocalizedTextTarget on its object. This small dictionary gives each language a different text
// for both keys, so a lookup in the wrong language cannot pass unnoticed. The component tests use
// the engine's own Localization, the plain ones a local object.
Localization::Dictionary sampleDictionary() {
  return {{Language::English, {{"JinBi", "Coins: "}, {"Ji", "Level"}}},
          {Language::Chinese2, {{"JinBi", "金幣："}, {"Ji", "關"}}},
          {Language::Chinese, {{"JinBi", "金币："}, {"Ji", "关"}}}};
}

TEST(Language, NumbersAndNames) {
  // Pins each number to its name in both directions, so reordering the enum fails here.
  const std::pair<int, const char*> table[] = {{0, "English"}, {1, "Chinese2"}, {2, "Chinese"}};
  for (auto [code, name] : table) {
    Language byCode, byName;
    ASSERT_TRUE(languageFromInt(code, byCode));
    ASSERT_TRUE(languageFromName(name, byName));
    EXPECT_EQ(byCode, byName);
    EXPECT_EQ(static_cast<int>(byCode), code);
    EXPECT_STREQ(languageName(byCode), name);
  }
  // The output is written on success only, so a caller may pre-load a fallback. 3 and -1 are the
  // first values past either end of the range.
  Language untouched = Language::Chinese;
  EXPECT_FALSE(languageFromInt(3, untouched));
  EXPECT_FALSE(languageFromInt(-1, untouched));
  EXPECT_FALSE(languageFromName("French", untouched));
  EXPECT_EQ(untouched, Language::Chinese);
}

TEST(Localization, TextsByKeyInTheCurrentLanguage) {
  Localization loc;
  loc.setDictionary(sampleDictionary());
  EXPECT_EQ(loc.language(), Language::English);
  EXPECT_EQ(loc.get("JinBi"), "Coins: ");
  loc.setLanguage(Language::Chinese);
  EXPECT_EQ(loc.get("JinBi"), "金币：");
  // Passing a language reads that one directly, whatever the current one is; here the current one
  // is still Chinese.
  EXPECT_EQ(loc.get("Ji", Language::Chinese2), "關");
}

TEST(Localization, AMissingKeyShowsItselfAndIsWarnedAboutOnce) {
  Localization loc;
  loc.setDictionary(sampleDictionary());
  LogCapture log;
  EXPECT_EQ(loc.get("NoSuchKey"), "NoSuchKey");
  EXPECT_EQ(loc.get("NoSuchKey"), "NoSuchKey");
  // Two lookups, one line: a text that is read again and again does not flood the log.
  EXPECT_EQ(log.count("NoSuchKey"), 1);
  EXPECT_FALSE(loc.has("NoSuchKey"));
  EXPECT_TRUE(loc.has("Ji"));
}

TEST(Localization, TheChangeSignalTellsListenersOnlyOfRealChanges) {
  Localization loc;
  std::vector<Language> heard;
  int id = loc.addLanguageChangedListener([&](Language l) { heard.push_back(l); });
  loc.setLanguage(Language::Chinese);
  // Sets the language already in use, so the listener is not called: three calls to setLanguage,
  // two entries heard.
  loc.setLanguage(Language::Chinese);
  loc.setLanguage(Language::Chinese2);
  EXPECT_EQ(heard, (std::vector<Language>{Language::Chinese, Language::Chinese2}));
  loc.removeLanguageChangedListener(id);
  loc.setLanguage(Language::English);
  EXPECT_EQ(heard.size(), 2u);
}

TEST(Localization, AListenerMayRemoveItselfWhileBeingTold) {
  Localization loc;
  int calls = 0, later = 0;
  // Declared apart from the registration because the lambda needs its own id, which exists only
  // once add has returned. Capturing by reference lets it read the id later.
  int self = 0;
  self = loc.addLanguageChangedListener([&](Language) {
    ++calls;
    loc.removeLanguageChangedListener(self);
  });
  loc.addLanguageChangedListener([&](Language) { ++later; });
  loc.setLanguage(Language::Chinese);
  loc.setLanguage(Language::English);
  EXPECT_EQ(calls, 1);
  // The second listener hears both changes, so the first one's removal in mid-round neither skips
  // it nor breaks the walk over the listeners.
  EXPECT_EQ(later, 2);
}

// Stands in for the UI's text so this folder's tests need no UI.
struct Shown : Component, LocalizedTextTarget {
  std::string text;
  Language language = Language::English;
  // Counts the pushes, so a test can tell "not called" from "called with the same text".
  int updates = 0;
  void setLocalizedText(const std::string& t, Language l) override {
    text = t;
    language = l;
    ++updates;
  }
};

TEST(LocalizedText, ReReadsItsKeyWhenTheLanguageChanges) {
  HeadlessEngine h;
  auto& loc = h.engine.system<Localization>();
  loc.setDictionary(sampleDictionary());
  GameObject* go = h.scene().createObject("coins");
  auto* shown = go->addComponent<Shown>();
  auto* lt = go->addComponent<LocalizedText>("JinBi");
  // Filled in as soon as the component is added, without waiting for a frame or a language change.
  EXPECT_EQ(shown->text, "Coins: ");
  loc.setLanguage(Language::Chinese);
  EXPECT_EQ(shown->text, "金币：");
  EXPECT_EQ(shown->language, Language::Chinese);
  // A new key is looked up at once in the current language, which is Chinese by now.
  lt->setKey("Ji");
  EXPECT_EQ(shown->text, "关");
}

TEST(LocalizedText, CatchesUpWithAChangeMadeWhileItWasInactive) {
  HeadlessEngine h;
  auto& loc = h.engine.system<Localization>();
  loc.setDictionary(sampleDictionary());
  GameObject* go = h.scene().createObject("level");
  auto* shown = go->addComponent<Shown>();
  go->addComponent<LocalizedText>("Ji");
  go->setActive(false);
  int before = shown->updates;
  loc.setLanguage(Language::Chinese2);
  EXPECT_EQ(shown->updates, before) << "an inactive text is not told";
  // Becoming active reads the key again, which makes up for the change that was missed.
  go->setActive(true);
  EXPECT_EQ(shown->text, "關");
  destroyImmediate(go);
  EXPECT_EQ(loc.listenerCount(), 0u) << "a destroyed text stops listening";
  // Any listener left behind by the destroyed object would be called here.
  loc.setLanguage(Language::English);
}

}  // namespace
}  // namespace gs::test

/*
 * Boots the game in a fixed order: the sheets load first, the translations are filled from them,
 * and last scene 1 is requested with the home panel. A failed load quits with status 1 and skips
 * the rest.
 */
#include "game/flow/GameStart.h"

#include "engine/core/Engine.h"
#include "engine/i18n/Localization.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"

void GameStart::start() {
  if (!DataManager::init()) {
    engine().quit(1);  // a broken sheet: boot cannot go on
    return;
  }
  initLang();
  if (GameManager* gm = GameManager::instance()) gm->LoadSceneAndShowUI(1, UIENum::Home);
}

void GameStart::initLang() {
  gs::Localization::Dictionary dictionary;
  for (const auto& [name, table] : DBLanguage::getLanguageData()) {
    // A table whose name matches none of these three languages is left out without a message.
    for (gs::Language lang : {gs::Language::English, gs::Language::Chinese2, gs::Language::Chinese})
      if (name == gs::languageName(lang)) dictionary[lang] = table;
  }
  auto& localization = engine().system<gs::Localization>();
  localization.setDictionary(std::move(dictionary));
  DBLanguage::setCurrentLanguage(gs::languageName(localization.language()));
}

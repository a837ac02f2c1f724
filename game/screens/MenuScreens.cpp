/*
 * Runs the way from home to a chosen mode, plus the help pages. Named buttons arrive in
 * onButtonClick and open or pop screens through UIManager, while messages bound in the
 * constructors lead to the other handlers. The mode list is built from DBMode as a row of LevelBtn
 * objects whose callback returns to CurSelectLevel. That method stores the mode in DataManager,
 * and the stored mode decides which row is selected when the panel is next enabled.
 */
#include "game/screens/MenuScreens.h"

#include "game/screens/DisplaySettings.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventManager.h"
#include "game/data/DBLanguage.h"
#include "game/data/DBMode.h"
#include "game/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SoundManager.h"
#include "game/platform/ADUtil.h"
#include "game/platform/TrackUtil.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/screens/DisplaySettings.h"
#include "game/ui/UIManager.h"

namespace {
void show(UIENum id, const gs::Value::List& ps = {}) {
  if (UIManager* ui = UIManager::Instance()) ui->Show(id, ps);
}
constexpr const char* kLevelPanel = "prefabs/ui/panel/LevelSelectPanel";
constexpr const char* kLevelContent = "levelmenu/Viewport/content";
constexpr const char* kLevelTemplate = "levelmenu/Viewport/content/levelview";
constexpr float kOpeningSeconds = 1.6f;
}  // namespace

// Scans for a backslash followed by the letter n, writes one line break and skips both characters,
// so the four characters a\nb become three. The bounds test comes before the look ahead, so a
// backslash at the very end is copied as it is.
std::string withLineBreaks(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// ---- UIHome ----

UIHome::UIHome() {
  onMessage("changeLan", [this](const gs::Value& v) { changeLan(v.asInt()); });
}

void UIHome::start() {
  auto& prefs = engine().system<gs::PlayerPrefs>();
  // A missing key reads as 0 and therefore counts as the first game. The key is set to 1 straight
  // away, so later starts take the other path.
  bIsfirstGame = prefs.getInt("bIsfirstGame", 0) == 0;
  GameManager* gm = GameManager::instance();
  if (bIsfirstGame) {
    prefs.setInt("bIsfirstGame", 1);
    gs::Log::info("UIHome channel = " + ADUtil::getChannel());
    // Picks the starting language once, by channel: 0 on Google, 2 elsewhere. Later starts leave
    // the language alone, so a choice made in the list is not overwritten.
    if (gm) gm->setLanguage(ADUtil::isGoogle() ? 0 : 2);
    if (!DataManager::isToilet()) {
      if (gs::Transform* opening = transform().find("mStartanimation")) {
        opening->gameObject().setActive(true);
        invoke("hideOpening", kOpeningSeconds, [this] { MenuWidgets::setShown(transform(), "mStartanimation", false); });
      }
      SoundManager::playBgMusic("mainMenu");
    }
  }
  DisplaySettings::applyStored(engine());
  if (DataManager::isToilet()) {
    if (auto* bg = MenuWidgets::widget<gs::Image>(transform(), "bg"))
      bg->setSprite(MenuWidgets::sprite(engine(), "texture/ui/homepage/bg2"));
    SoundManager::playBgMusic("mainMenu2");
  }
  // Runs after the first-game language is set, so the list shows the language in force. Setting it
  // without notifying keeps this from coming back through changeLan as if the player had chosen.
  if (auto* list = MenuWidgets::widget<gs::Dropdown>(transform(), "language/mlanguagesetting"); list && gm)
    list->setValueWithoutNotify(gm->getLanguage());
  EventManager::Instance().Emit(Constant::EventEnum::IsEnterGame, gs::Value::List{gs::Value(bIsfirstGame)});
  TrackUtil::track(TrackUtil::Event::enter_game, {});
  TrackUtil::track(TrackUtil::Event::loss_enter_game, {});
  // The remote configuration is fetched every time home opens.
  startRoutine(ADUtil::doo());
}

void UIHome::onDestroy() { SoundManager::stopBgMusic(); }

void UIHome::changeLan(int option) {
  // Options outside 0..2 are dropped before they reach GameManager.
  if (option < 0 || option > 2) return;
  if (GameManager* gm = GameManager::instance()) gm->setLanguage(option);
}

void UIHome::onButtonClick(const std::string& name) {
  if (name == "start") {
    show(UIENum::LevelSelectPanel);
    TrackUtil::track(TrackUtil::Event::enter_start, {});
    TrackUtil::track(TrackUtil::Event::loss_enter_start, {});
  } else if (name == "setting") {
    show(UIENum::SettingPanel);
    ADUtil::showInterstitial("interSetting");
  } else if (name == "help") {
    show(UIENum::HelpPanel);
    ADUtil::showInterstitial("interHelp");
  }
}

// ---- LevelUI, LevelBtn ----

std::vector<LevelUI>& LevelUI::GetLevels() {
  // One static list is shared by all callers and refilled on every call, so a reference kept from
  // an earlier call sees the new contents. The descriptions are translated at the time of the
  // call. The braces below fill LevelUI by position and depend on its field order.
  static std::vector<LevelUI> levels;
  const std::vector<int>& ids = DBMode::getIds();
  levels.assign(ids.size(), {});
  for (size_t i = 0; i < ids.size(); ++i) {
    const DataMode& mode = DBMode::Get(ids[i]);
    levels[i] = {DBLanguage::GetValue(mode.getModeDec()), ids[i], mode.getName(), mode.getModeBigIcon(),
                 mode.getModeSmallIcon()};
  }
  return levels;
}

LevelBtn::LevelBtn() {
  // The message's value is ignored. The id is read at the time of the press, so it may be assigned
  // after construction, as initlevelview does.
  onMessage("onClickWithID", [this](const gs::Value&) { onClickWithID(id); });
}

void LevelBtn::onClickWithID(int clicked) {
  // Without a callback the press does nothing; calling an empty std::function would throw.
  if (myonclickEvent) myonclickEvent(clicked);
}

void LevelBtn::Onselect() {
  if (auto* image = gameObject()->getComponent<gs::Image>()) image->setColor(kSelected);
}

void LevelBtn::Ondeselect() {
  if (auto* image = gameObject()->getComponent<gs::Image>()) image->setColor(gs::Color::white());
}

// ---- LevelSelectPanel ----

void LevelSelectPanel::awake() {
  // Takes a copy, so a later refill of the shared list does not change this panel's rows.
  levels = LevelUI::GetLevels();
  levelcount = static_cast<int>(levels.size());
}

void LevelSelectPanel::onEnable() {
  auto panel = engine().system<gs::Resources>().load<gs::Template>(kLevelPanel);
  gs::Transform* content = transform().find(kLevelContent);
  if (!panel || !content) return;
  // The template's own height sets the list's.
  std::string error;
  // A throwaway row is created only to measure its height and is destroyed at once. If it can't be
  // made or has no RectTransform, 100 is used. With a height of 120 and 6 modes the content
  // becomes 720 high.
  gs::GameObject* probe = panel->instantiateTemplate(kLevelTemplate, *content, &error);
  const float h = probe && probe->getComponent<gs::RectTransform>() ? probe->getComponent<gs::RectTransform>()->sizeDelta().y : 100;
  if (probe) engine().scenes().destroyImmediate(probe);
  if (auto* list = MenuWidgets::widget<gs::RectTransform>(transform(), "levelmenu/Viewport/content"))
    list->setSizeDelta({0, h * levelcount});
  initlevelview();
}

// Rebuilds the rows on each enable. The old ones are cleared first, or they would pile up, and the
// clearing loop needs destroyImmediate because it ends only when childCount has really dropped to
// 0.
void LevelSelectPanel::initlevelview() {
  auto panel = engine().system<gs::Resources>().load<gs::Template>(kLevelPanel);
  gs::Transform* content = transform().find(kLevelContent);
  if (!panel || !content || levels.empty()) return;
  while (content->childCount() > 0) engine().scenes().destroyImmediate(&content->child(0)->gameObject());
  const int current = DataManager::getGameMode();
  // The stored mode stays selected if DBMode still has it; 0 or an unknown id falls back to the
  // first row. The empty check above makes levels[0] valid.
  const int selected = current != 0 && DBMode::Contain(current) ? current : levels[0].id;
  for (const LevelUI& level : levels) {
    std::string error;
    gs::GameObject* b = panel->instantiateTemplate(kLevelTemplate, *content, &error);
    if (!b) {
      gs::Log::error("LevelSelectPanel: " + error);
      return;
    }
    b->setName(level.levelName);
    // The template's child order matters: child 0 takes the translated name and child 1 the icon.
    // The object itself keeps the untranslated name.
    if (gs::Transform* name = b->transform().child(0)) MenuWidgets::setText(*name, "", DBLanguage::GetValue(level.levelName));
    if (auto* btn = b->getComponent<LevelBtn>()) {
      btn->id = level.id;
      // The callback holds a bare pointer to this panel, so a button must not be pressed after the
      // panel is gone.
      btn->myonclickEvent = [this](int id) { CurSelectLevel(id); };
      if (level.id == selected) btn->Onselect();
    }
    if (gs::Transform* icon = b->transform().child(1))
      if (auto* image = icon->gameObject().getComponent<gs::Image>())
        image->setSprite(MenuWidgets::sprite(engine(), ImagePath + level.iconImagePath));
  }
  // Fills the detail view and stores the mode even if the player never presses a row.
  CurSelectLevel(selected);
}

// Recolours every row, so choosing one also clears the one before. An id that DBMode lacks stops
// after the recolouring: the details and the stored mode stay as they were.
void LevelSelectPanel::CurSelectLevel(int l_buttonID) {
  if (gs::Transform* content = transform().find(kLevelContent))
    for (gs::Transform* child : content->children())
      if (auto* btn = child->gameObject().getComponent<LevelBtn>()) btn->id == l_buttonID ? btn->Onselect() : btn->Ondeselect();
  if (!DBMode::Contain(l_buttonID)) return;
  const DataMode& mode = DBMode::Get(l_buttonID);
  // Children are used by position: 0 is the name, 1 the picture, 2 the description. With fewer
  // than three the view is left alone, but the mode is still stored.
  if (gs::Transform* detail = transform().find("DescriptionView"); detail && detail->childCount() >= 3) {
    MenuWidgets::setText(*detail->child(0), "", DBLanguage::GetValue(mode.getName()));
    MenuWidgets::setText(*detail->child(2), "", withLineBreaks(DBLanguage::GetValue(mode.getModeDec())));
    if (auto* image = detail->child(1)->gameObject().getComponent<gs::Image>()) {
      std::shared_ptr<gs::Sprite> picture;
      // The variant's own picture is tried first; if none is found, the common one of the same
      // name is used.
      if (DataManager::isToilet()) picture = MenuWidgets::sprite(engine(), ImagePath + "马桶人版本/" + mode.getModeBigIcon());
      if (!picture) picture = MenuWidgets::sprite(engine(), ImagePath + mode.getModeBigIcon());
      image->setSprite(picture);
    }
  }
  DataManager::setGameMode(l_buttonID);
}

void LevelSelectPanel::onButtonClick(const std::string& name) {
  if (name == "back") show(UIENum::Home);
  else if (name == "startgame") show(UIENum::WeaponSelectPanel, {gs::Value(false)});
}

// ---- HelpPanel ----

HelpPanel::HelpPanel() {
  onMessage("NextImage", [this](const gs::Value&) { NextImage(); });
}

void HelpPanel::start() { showPage(); }

void HelpPanel::NextImage() {
  // Wraps from the last page to the first: (3 + 1) % 4 is 0. The index counts from 0, while the
  // picture, text key and page label count from 1.
  currentIndex = (currentIndex + 1) % kPages;
  showPage();
}

void HelpPanel::showPage() {
  if (auto* image = MenuWidgets::widget<gs::Image>(transform(), "imageView"))
    image->setSprite(MenuWidgets::sprite(engine(), "texture/ui/help/help_" + std::to_string(currentIndex + 1)));
  MenuWidgets::setText(transform(), "T_index", std::to_string(currentIndex + 1) + " / " + std::to_string(kPages));
  MenuWidgets::setText(transform(), "T_description",
                       withLineBreaks(DBLanguage::GetValue("HelpDis" + std::to_string(currentIndex + 1))));
}

void HelpPanel::onButtonClick(const std::string&) {
  // The name is not looked at, so any button reported here closes the help.
  if (UIManager* ui = UIManager::Instance()) ui->Pop();
}

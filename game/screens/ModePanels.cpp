/*
 * Fills the panels that differ by game mode and takes the player's input on them. ChildPanelMgr
 * picks one child by the mode in DataManager, and that child's panel loads its own figures in
 * onEnable or start. Sliders and buttons reach the handlers through messages bound in the
 * constructors, and several handlers write the result back to DataManager, which is the state the
 * panels share. FightTexts supplies the rounding, colours and orders, and widgets are looked up by
 * path when they are needed.
 */
#include "game/screens/ModePanels.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/core/EventManager.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/flow/GameManager.h"
#include "game/ui/UIData.h"
#include "engine/core/Random.h"
#include "engine/io/Resources.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/screens/FightTexts.h"
#include "game/player/WeaponPanelWidgets.h"
#include "game/screens/ScreenParts.h"

using ScreenParts::find;
using ScreenParts::setActive;
using ScreenParts::setText;

namespace {
// The training setup's pictures of a type combination, numbered as the combination's picture.
const std::string kTypePictures = "texture/ui/training/types_";

// Lives as icons: one per life; a last life shows only the middle icon, in red.
void showLives(gs::GameObject& root, const std::string& path) {
  gs::Transform* icons = root.transform().find(path);
  if (!icons) return;
  const int lives = DataManager::getLife();
  for (int i = 0; i < icons->childCount(); ++i) {
    gs::GameObject& icon = icons->child(i)->gameObject();
    // With 2 lives, icons 0 and 1 show; with 0 none do, and lives beyond the number of icons add
    // nothing. The colour is set on every pass, so an icon that was red for the last life turns
    // white again when lives return.
    icon.setActive(lives == 1 ? i == 1 : i < lives);
    if (auto* image = icon.getComponent<gs::Image>())
      image->setColor(lives == 1 ? gs::Color(1, 0.2f, 0.2f, 1) : gs::Color::white());
  }
}
void intervalSlider(gs::GameObject& root, float full) {
  auto* slider = find<gs::Slider>(root, "slider");
  const float value = slider ? slider->value() : 0;
  if (auto* layout = find<gs::HorizontalOrVerticalLayoutGroup>(root, "layout")) layout->setSpacing(value * -100);
  setText(root, "interval", std::to_string(FightTexts::roundHalfEven(full * (1 - 0.5 * value))) + "%");
}
}  // namespace

// ---- the switch ----

int ChildPanelMgr::childOf(int mode) {
  // The results are child positions under ChildPanelMgr's object, so reordering those children
  // breaks the mapping. Modes that share a panel share a number, and -1 means the mode has no
  // panel.
  switch (mode) {
    case DataMode::Fangjian: return 0;
    case DataMode::Zoulang:
    case DataMode::Yiyuanzoulang: return 1;
    case DataMode::Jiedao:
    case DataMode::Jiuyuan:
    case DataMode::Qiaoliang: return 2;
    case DataMode::Fangyu: return 3;
    case DataMode::Chengshihuayuan: return 4;
    case DataMode::Xunlian: return 5;
    default: return -1;
  }
}

void ChildPanelMgr::onEnable() {
  gs::Transform& t = gameObject()->transform();
  // Everything is hidden first, so the panel of an earlier mode can't stay visible beside the new
  // one. A mode without a panel, or a position past the last child, leaves them all hidden.
  for (int i = 0; i < t.childCount(); ++i) t.child(i)->gameObject().setActive(false);
  const int mode = DataManager::getGameMode();
  const int child = childOf(mode);
  if (child < 0 || child >= t.childCount()) return;
  t.child(child)->gameObject().setActive(true);
  // Qiaoliang uses the same child as these two modes but does not get the speed slider switched on
  // here.
  if (mode == DataMode::Jiedao || mode == DataMode::Jiuyuan)
    if (auto* best = t.child(child)->gameObject().getComponent<BestScoreUIPanel>()) best->ShowSpeedSlider();
}

// ---- corridor progress ----

UIB_panel::UIB_panel() {
  onMessage("HpOnclick", [this](const gs::Value&) { HpOnclick(); });
  onMessage("IntervalOnvaluechange", [this](const gs::Value&) { intervalSlider(*gameObject(), 100); });
}

void UIB_panel::onEnable() {
  setText(*gameObject(), "kills", std::to_string(DataManager::getKillNum()) + " ");
  setText(*gameObject(), "stage", std::to_string(DataManager::getStage()) + " ");
  showLives(*gameObject(), "lives");
}

void UIB_panel::HpOnclick() { ScreenParts::show(UIENum::Hppanel); }

// ---- best score ----

BestScoreUIPanel::BestScoreUIPanel() {
  onMessage("OnSliderValueChange", [this](const gs::Value&) { OnSliderValueChange(); });
}

void BestScoreUIPanel::start() {
  gs::GameObject& root = *gameObject();
  setText(root, "best", FightTexts::number(DataManager::getBestScore()));
  // The stored speed is put in without notifying, and the handler is then called once by hand at
  // the end, so the percentage text is written even if the player never moves the slider.
  if (auto* slider = find<gs::Slider>(root, "speed/slider")) slider->setValueWithoutNotify(DataManager::getRescueZombieSpeed());
  // In this mode the number of rescues replaces the score written just above, so it has to come
  // second.
  if (DataManager::getGameMode() == DataMode::Jiuyuan) setText(root, "best", std::to_string(DataManager::getBestRescueNum()));
  OnSliderValueChange();
}

void BestScoreUIPanel::ShowSpeedSlider() { setActive(*gameObject(), "speed", true); }

void BestScoreUIPanel::OnSliderValueChange() {
  auto* slider = find<gs::Slider>(*gameObject(), "speed/slider");
  if (!slider) return;
  // The cast cuts off, so the speed is kept in whole percents: 0.759 shows as "75%" and is stored
  // as 0.75. Since start also calls this, opening the panel already stores the cut value.
  mSpeedratio = static_cast<int>(slider->value() * 100);
  setText(*gameObject(), "speed/value", std::to_string(mSpeedratio) + "%");
  DataManager::setRescueZombieSpeed(mSpeedratio / 100.f);
}

// ---- barricade shop ----

UID_panel::UID_panel() {
  onMessage("addLuzhangHP", [this](const gs::Value&) { addLuzhangHP(); });
  // The product is worked out when the slider moves, so it uses the numbers onEnable read from
  // DBConstant. With 5 units of 20 each, a slider at 0.5 shows "75%".
  onMessage("IntervalOnvaluechange",
            [this](const gs::Value&) { intervalSlider(*gameObject(), static_cast<float>(IMaxluzhangCount * mFenceUnitHp)); });
}

void UID_panel::onEnable() {
  // The handler captures this panel and is registered under it as owner. onDisable removes it by
  // that same owner; without that, each enable would register again and events could reach a panel
  // that is switched off.
  EventManager::Instance().Register(Constant::EventEnum::FenceChange, this, [this](const EventArgs&) {
    reflashHp();
    setText(*gameObject(), "health", std::to_string(DataManager::getFenceHP()));
  });
  DBConstant::GetInt(DBConstant::BarricadePrice, IluzhangPrice);
  DBConstant::GetInt(DBConstant::BarricadeMaxCount, IMaxluzhangCount);
  int full = 0;
  DBConstant::GetInt(DBConstant::BarricadeHP, full);
  // Health per unit is a whole-number division: 100 over 3 units gives 33. A count of 0 gives 0
  // instead of dividing by it, and units() checks for that 0 in turn. This must be set before
  // drawUnits below, which counts with it.
  mFenceUnitHp = IMaxluzhangCount != 0 ? full / IMaxluzhangCount : 0;
  mFenceUnitMaxHp = full;
  gs::GameObject& root = *gameObject();
  setText(root, "priceTag/price", std::to_string(IluzhangPrice));
  setText(root, "health", std::to_string(DataManager::getFenceHP()));
  setText(root, "stage", std::to_string(DataManager::getStage()));
  setText(root, "kills", std::to_string(DataManager::getKillNum()));
  drawUnits();
  reflashHp();
}

void UID_panel::onDisable() { EventManager::Instance().UnRegisterAll(this); }

// Only whole units count: at 20 each, 59 health is 2 units, and anything under 20 is none.
int UID_panel::units() const { return mFenceUnitHp != 0 ? DataManager::getFenceHP() / mFenceUnitHp : 0; }

void UID_panel::drawUnits() {
  const int u = units();
  gs::Transform* row = gameObject()->transform().find("units");
  // With nothing standing, or more units than the maximum, the row is left as it is and the group
  // blinks instead.
  if (u == 0 || u > IMaxluzhangCount || !row) {
    flash();
  } else {
    const gs::Color colour = FightTexts::barricadeUnitColor(u);
    for (int i = 0; i < row->childCount(); ++i) {
      gs::Transform& unit = *row->child(i);
      // The lit picture is the first child of each unit, so a unit without children is passed
      // over.
      if (unit.childCount() == 0) continue;
      gs::GameObject& lit = unit.child(0)->gameObject();
      lit.setActive(i < u);
      if (auto* image = lit.getComponent<gs::Image>()) image->setColor(colour);
    }
  }
  setText(*gameObject(), "health", std::to_string(DataManager::getFenceHP()));
}

void UID_panel::addLuzhangHP() {
  const int u = units();
  // Refuses with a blink when the coins don't cover the price or the row is already full. Exactly
  // the price is enough.
  if (DataManager::getCoin() < IluzhangPrice || u >= IMaxluzhangCount) {
    flash();
    return;
  }
  // The new unit lights in the colour of the count before buying.
  const gs::Color colour = FightTexts::barricadeUnitColor(u);
  if (gs::Transform* row = gameObject()->transform().find("units")) {
    // The bound includes u, so one unit more than the current count is lit: with 2 standing,
    // positions 0, 1 and 2. This has to use the count taken before the health changes.
    for (int i = 0; i <= u && i < row->childCount(); ++i) {
      gs::Transform& unit = *row->child(i);
      if (unit.childCount() == 0) continue;
      unit.child(0)->gameObject().setActive(true);
      if (auto* image = unit.child(0)->gameObject().getComponent<gs::Image>()) image->setColor(colour);
    }
  }
  // Adds one unit's health but never goes past the maximum: with units of 20 and a maximum of 100,
  // 85 health gains only 15.
  DataManager::changeFenceHP(std::min(mFenceUnitHp, mFenceUnitMaxHp - DataManager::getFenceHP()));
  setText(*gameObject(), "health", std::to_string(DataManager::getFenceHP()));
}

void UID_panel::reflashHp() { showLives(*gameObject(), "lives"); }

// Each call starts a routine of its own, so quick repeats can overlap; mFlashes counts the ones
// still running.
void UID_panel::flash() { startRoutine(flashRoutine()); }

// The barricade group blinks red a few times: nothing to buy, or nothing standing.
gs::Routine UID_panel::flashRoutine() {
  auto* group = find<gs::Image>(*gameObject(), "units");
  ++mFlashes;
  // Three rounds of 0.12 s red and 0.12 s white take about 0.72 s. The waits use real time, so the
  // blinking does not depend on the game's time scale. Without the image the loop is skipped and
  // the counter still returns to its old value.
  for (int i = 0; i < 3 && group; ++i) {
    group->setColor(gs::Color(1, 0.3f, 0.3f, 1));
    co_await gs::WaitForSecondsRealtime{0.12f};
    group->setColor(gs::Color::white());
    co_await gs::WaitForSecondsRealtime{0.12f};
  }
  --mFlashes;
}

// ---- training setup ----

ZombieBtnClick::ZombieBtnClick() {
  onMessage("choose", [this](const gs::Value&) { show(); });
  onMessage("unchoose", [this](const gs::Value&) { Hied(); });
}

// The choice has no field of its own: the enabled state of the "zombie" image is the choice, and
// isShow reads it back. Code that switches this image on or off therefore changes what
// SaveZombietype stores.
void ZombieBtnClick::show() {
  if (auto* bg = find<gs::Image>(*gameObject(), "bg")) bg->setEnabled(false);
  if (auto* zombie = find<gs::Image>(*gameObject(), "zombie")) zombie->setEnabled(true);
  setActive(*gameObject(), "check", true);
  if (auto* picture = find<gs::Image>(*gameObject(), "picture")) picture->setColor(gs::Color::white());
}

void ZombieBtnClick::Hied() {
  if (auto* zombie = find<gs::Image>(*gameObject(), "zombie")) zombie->setEnabled(false);
  if (auto* bg = find<gs::Image>(*gameObject(), "bg")) bg->setEnabled(true);
  setActive(*gameObject(), "check", false);
  // A type left out stays readable but steps back.
  if (auto* picture = find<gs::Image>(*gameObject(), "picture")) picture->setColor(gs::Color(0.45f, 0.45f, 0.45f, 1));
}

bool ZombieBtnClick::isShow() const {
  auto* zombie = find<gs::Image>(*gameObject(), "zombie");
  // A button without that image counts as not chosen.
  return zombie && zombie->enabled();
}

UIF_Panel::UIF_Panel() {
  onMessage("CountOnvalueChange", [this](const gs::Value&) { CountOnvalueChange(); });
  onMessage("SpaceingOnvalueChange", [this](const gs::Value&) { SpaceingOnvalueChange(); });
  onMessage("btnOpenZombiePanel", [this](const gs::Value&) { btnOpenZombiePanel(); });
  onMessage("closebtn", [this](const gs::Value&) { closebtn(); });
}

void UIF_Panel::awake() {
  // The stored values go in without notifying; onEnable calls the handlers afterwards to bring the
  // texts and the preview into line.
  if (auto* count = find<gs::Slider>(*gameObject(), "count")) count->setValueWithoutNotify(static_cast<float>(DataManager::getTrainZombieAmount()));
  if (auto* interval = find<gs::Slider>(*gameObject(), "interval")) interval->setValueWithoutNotify(DataManager::getTrainZombieInterval());
}

void UIF_Panel::onEnable() {
  gs::GameObject& root = *gameObject();
  if (auto* row = find<gs::HorizontalOrVerticalLayoutGroup>(root, "preview")) row->setSpacing(defaultspacing);
  if (auto* t = find<gs::Toggle>(root, "lifeToggle")) t->setIsOnWithoutNotify(DataManager::getTrainLifeNoLimit());
  if (auto* t = find<gs::Toggle>(root, "bulletToggle")) t->setIsOnWithoutNotify(DataManager::getTrainBulletNoLimit());
  // The choice is loaded and the two handlers are run on each enable, so the chooser, the count
  // text and the interval text are filled before onButtonClick reads them back.
  LoadZombietype();
  CountOnvalueChange();
  SpaceingOnvalueChange();
}

std::vector<ZombieBtnClick*> UIF_Panel::toggles() const {
  std::vector<ZombieBtnClick*> out;
  // Entries that aren't found stay in the list as null, so position i is always type i + 1.
  // Callers have to check each pointer.
  for (int i = 1; i <= 4; ++i) out.push_back(find<ZombieBtnClick>(*gameObject(), "chooser/box/type" + std::to_string(i)));
  return out;
}

void UIF_Panel::CountOnvalueChange() {
  auto* slider = find<gs::Slider>(*gameObject(), "count");
  // The slider value is cut to a whole number. At 0 the preview is empty and the type button is
  // locked.
  const int n = slider ? static_cast<int>(slider->value()) : 0;
  RemoveElement(n);
  setText(*gameObject(), "countText", std::to_string(n));
  if (auto* button = find<gs::Button>(*gameObject(), "types")) button->setInteractable(n != 0);
}

void UIF_Panel::RemoveElement(int x) {
  gs::Transform* row = gameObject()->transform().find("preview");
  if (!row) return;
  std::vector<gs::Image*> images;
  // Silhouettes without an image are kept as null so that the positions still match the row. All
  // are switched off before the chosen ones are lit, which lets the same code serve a falling
  // count as well as a rising one.
  for (int i = 0; i < row->childCount(); ++i) images.push_back(row->child(i)->gameObject().getComponent<gs::Image>());
  for (gs::Image* image : images)
    if (image) image->setEnabled(false);
  for (int i : FightTexts::previewOrder(static_cast<int>(images.size()), x))
    if (images[static_cast<size_t>(i)]) images[static_cast<size_t>(i)]->setEnabled(true);
}

void UIF_Panel::SpaceingOnvalueChange() {
  auto* slider = find<gs::Slider>(*gameObject(), "interval");
  const float value = slider ? slider->value() : 0;
  if (auto* row = find<gs::HorizontalOrVerticalLayoutGroup>(*gameObject(), "preview"))
    row->setSpacing(defaultspacing - value * changefactor / 5);
  setText(*gameObject(), "intervalText", FightTexts::number(value));
}

void UIF_Panel::LoadZombietype() {
  // Clears all four buttons before showing the stored types, so an earlier choice does not linger.
  // Stored numbers outside 1..4 are skipped. The combined picture is updated last because it is
  // derived from the buttons.
  const auto all = toggles();
  for (ZombieBtnClick* t : all)
    if (t) t->Hied();
  for (int type : DataManager::getTrainZombieTypes())
    if (type >= 1 && type <= 4 && all[static_cast<size_t>(type - 1)]) all[static_cast<size_t>(type - 1)]->show();
  InitZombieTypeSprites();
}

void UIF_Panel::InitZombieTypeSprites() {
  bool chosen[4] = {};
  const auto all = toggles();
  // Types 1 and 3 chosen set chosen[0] and chosen[2]; a missing button counts as not chosen.
  for (int i = 0; i < 4; ++i) chosen[i] = all[static_cast<size_t>(i)] && all[static_cast<size_t>(i)]->isShow();
  mKey = FightTexts::typeKey(chosen);
  mPicture = FightTexts::typePicture(mKey);
  // The picture of the combination: the chosen types in colour (all four when none is chosen).
  if (auto* icon = find<gs::Image>(*gameObject(), "icon"))
    icon->setSprite(MenuWidgets::sprite(engine(), kTypePictures + std::to_string(mPicture)));
}

void UIF_Panel::SaveZombietype() {
  bool chosen[4] = {};
  const auto all = toggles();
  for (int i = 0; i < 4; ++i) chosen[i] = all[static_cast<size_t>(i)] && all[static_cast<size_t>(i)]->isShow();
  DataManager::setTrainZombieTypes(FightTexts::typeList(chosen));
}

void UIF_Panel::btnOpenZombiePanel() { setActive(*gameObject(), "chooser", true); }

void UIF_Panel::closebtn() {
  // Saving must come before loading, or the stored choice would overwrite the one just made on the
  // buttons.
  SaveZombietype();
  LoadZombietype();  // an empty choice came back as all four
  setActive(*gameObject(), "chooser", false);
}

void UIF_Panel::onButtonClick(const std::string& name) {
  if (name != "close") return;
  SaveZombietype();
  gs::GameObject& root = *gameObject();
  // The amount and the interval are read back from the labels, not from the sliders, so what is
  // stored is what was shown. The labels must therefore stay plain numbers: text added in front
  // would make atoi and atof return 0.
  if (auto* t = find<gs::Text>(root, "countText")) DataManager::setTrainZombieAmount(std::atoi(t->text().c_str()));
  if (auto* t = find<gs::Text>(root, "intervalText")) DataManager::setTrainZombieInterval(static_cast<float>(std::atof(t->text().c_str())));
  if (auto* t = find<gs::Toggle>(root, "lifeToggle")) DataManager::setTrainLifeNoLimit(t->isOn());
  if (auto* t = find<gs::Toggle>(root, "bulletToggle")) DataManager::setTrainBulletNoLimit(t->isOn());
}

// ---- city park ----

UI_Epanel::UI_Epanel() {
  onMessage("IntervalOnvaluechange", [this](const gs::Value&) { intervalSlider(*gameObject(), 100); });
}

namespace {
void showGun(gs::GameObject& root, const std::string& path, int gunId) {
  auto* image = find<gs::Image>(root, path);
  // Id 0 means no gun, and the image is left untouched. The tint needs an entry in DBGun, while
  // the icon is set for any other id.
  if (!image || gunId == 0) return;
  image->setSprite(UIData::GetInstance().GetGuinIcon(root.engine().system<gs::Resources>(), gunId));
  if (DBGun::Contain(gunId)) image->setColor(DBGun::Get(gunId).getGunColor());
}
}  // namespace

void UI_Epanel::start() {
  gs::GameObject& root = *gameObject();
  setText(root, "best", FightTexts::number(DataManager::getBestScore()));
  // If either gun is missing, both are drawn anew. With an empty list nothing is drawn.
  if (DataManager::getGun1() == 0 || DataManager::getGun2() == 0) {
    std::vector<int> list;
    DBConstant::GetIntList(DBConstant::GunList, list);
    if (!list.empty()) {
      auto& random = gs::Random::shared();
      // The list size is passed as the upper bound and the result is used as an index, so this
      // relies on range leaving that bound out. Here first is a gun id, while firstAt and second
      // are positions in the list.
      const int first = list[static_cast<size_t>(random.range(0, static_cast<int>(list.size())))];
      const long firstAt = std::find(list.begin(), list.end(), first) - list.begin();
      long second = firstAt;
      // A list of one position cannot give a second gun: the draw gives up rather than spin.
      for (int tries = 0; second == firstAt && tries < 1000; ++tries) second = random.range(0, static_cast<int>(list.size()));
      if (second != firstAt)
        if (GameManager* gm = GameManager::instance()) gm->SetCurWeapon(first, list[static_cast<size_t>(second)]);
    }
  }
  // The ids are read again here, since the draw above may have handed GameManager a new pair.
  showGun(root, "weapon1", DataManager::getGun1());
  showGun(root, "weapon2", DataManager::getGun2());
}

void UI_Epanel::onButtonClick(const std::string& name) {
  if (name == "RandomPanel") ScreenParts::show(UIENum::RandomPanel);
}

// Gives seven texts whose order is the display order: entry i goes to the widget "v" + i in Show.
// An id that DBGun doesn't know gives an empty list, and Show then writes nothing for that gun.
std::vector<std::string> RandomPanel::properties(int gunId) {
  std::vector<std::string> out;
  if (!DBGun::Contain(gunId)) return out;
  const DataGun& gun = DBGun::Get(gunId);
  const std::string name = DBLanguage::GetValue(gun.getName());
  // The name falls back to the untranslated one when the translation is empty.
  out = {name.empty() ? gun.getName() : name,
         FightTexts::number(gun.getDamage()),
         std::to_string(gun.getMagazine()),
         std::to_string(gun.getFiringInterval()),
         FightTexts::number(gun.getReplacementTime()),
         std::to_string(gun.getSort()),
         std::to_string(gun.getArmorDamage())};
  // The comparison is made on the finished text, so a value that prints as exactly "0" becomes
  // dashes.
  for (std::string& p : out) p = p == "0" ? "- -  " : p + "  ";
  return out;
}

void RandomPanel::Show(const gs::Value::List&) {
  gs::GameObject& root = *gameObject();
  const int guns[2] = {DataManager::getGun1(), DataManager::getGun2()};
  for (int g = 0; g < 2; ++g) {
    // The widget paths count the guns from 1, the array from 0: guns[0] goes to "box/gun1/image"
    // and "box/props1".
    const std::string n = std::to_string(g + 1);
    showGun(root, "box/gun" + n + "/image", guns[g]);
    const auto props = properties(guns[g]);
    for (size_t i = 0; i < props.size(); ++i) setText(root, "box/props" + n + "/v" + std::to_string(i), props[i]);
  }
}

void RandomPanel::onButtonClick(const std::string&) { ScreenParts::pop(); }

/*
 * Runs the HUD of a fight from the events the game emits and sends button presses back as events.
 * UIFight registers its handlers in awake; start then fills the panel for the game mode, and the
 * handlers keep it up to date. Coin and score changes, the walk from the barricade, the advert
 * countdown and both endings run as routines over several frames, steered by flags and counters in
 * the object. The banner class animates itself when it is enabled, and the pause, game-over and
 * lives panels answer their own buttons.
 */
#include "game/screens/FightScreens.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/template/Template.h"
#include "game/core/EventManager.h"
#include "game/data/DBConstant.h"
#include "game/data/DBGun.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/flow/GameController.h"
#include "game/flow/GameManager.h"
#include "game/platform/ADUtil.h"
#include "game/screens/FightAdverts.h"
#include "game/screens/FightButtonLayout.h"
#include "game/screens/FightTexts.h"
#include "game/screens/ScreenParts.h"
#include "game/ui/UIData.h"
#include "game/ui/UIManager.h"

using Ev = Constant::EventEnum;
using ScreenParts::find;
using ScreenParts::setActive;
using ScreenParts::setText;
using ScreenParts::word;

namespace {
constexpr const char* kHpBar = "top/hp";
constexpr const char* kFenceBar = "top/fence";
constexpr const char* kCoin = "top/coin/text";
constexpr const char* kScore = "top/score/text";
constexpr const char* kZombies = "top/zombies";
constexpr const char* kRescue = "top/rescue";
constexpr const char* kButtons = "buttons/";

// Switches the text component alone, not its object. The enabled flag doubles as a mark: the total
// writers skip a counter whose text is off.
void enableText(gs::GameObject& root, const std::string& path, bool on) {
  if (auto* t = find<gs::Text>(root, path)) t->setEnabled(on);
}
bool textEnabled(gs::GameObject& root, const std::string& path) {
  auto* t = find<gs::Text>(root, path);
  // A missing text counts as switched off.
  return t && t->enabled();
}
}  // namespace

const std::vector<std::string>& UIFight::gameButtonNames() {
  // Order matters: showGameButtons leaves out the last entry, so reload must stay at the end.
  static const std::vector<std::string> names = {"left", "right", "kick", "switch", "reload"};
  return names;
}

void UIFight::awake() {
  // Each handler is registered with this object as its owner, so the UnRegisterAll in onDestroy
  // has to match; otherwise an event would call into a destroyed screen.
  auto& bus = EventManager::Instance();
  bus.Register(Ev::HPChange, this, &UIFight::ReflashHPbar);
  bus.Register(Ev::GameCoinChange, this, &UIFight::CoinChange);
  bus.Register(Ev::GameStatusChange, this, &UIFight::OnGameOver);
  bus.Register(Ev::GameKillNumChange, this, &UIFight::RefalshZombieCount);
  bus.Register(Ev::FenceChange, this, &UIFight::ReflashFenceHp);
  bus.Register(Ev::GameScoreChange, this, &UIFight::ScoreChange);
  bus.Register(Ev::GameRescueNumChange, this, &UIFight::RescueSuccchange);
  bus.Register(Ev::BulletChange, this, &UIFight::changeShotGunBulletSprite);
  bus.Register(Ev::UIClose, this, &UIFight::onUICloseEvent);
}

void UIFight::onDestroy() { EventManager::Instance().UnRegisterAll(this); }

void UIFight::onEnable() { applyButtonLayout(); }

void UIFight::start() { InitiateFightUI(); }

void UIFight::applyButtonLayout() {
  for (const std::string& name : gameButtonNames())
    if (gs::GameObject* button = ScreenParts::object(*gameObject(), kButtons + name)) FightButtonLayout::apply(*button);
}

// Sets the parts the modes share first, then lets the branch for the mode hide or replace them.
// The banner is shown only after the branches, as one of them replaces its text. A mode that
// matches no branch keeps the shared setup.
void UIFight::InitiateFightUI() {
  gs::GameObject& root = *gameObject();
  const int mode = DataManager::getGameMode();
  setActive(root, kZombies, true);
  setText(root, kCoin, word("JinBi") + "0");
  setText(root, kScore, "0");

  // The number shown is one above the stored stage and stops at the maximum: with a maximum of 20,
  // stored 4 shows 5 and stored 20 still shows 20.
  const int level = std::min(DataManager::getStage() + 1, DataManager::getMaxStage());
  GameManager* gm = GameManager::instance();
  // Language 0 puts the word before the number; other languages, and a missing GameManager, put it
  // after.
  std::string banner = gm && gm->getLanguage() == 0 ? word("Ji") + " " + std::to_string(level)
                                                    : std::to_string(level) + " " + word("Ji");

  Hp = DataManager::getGameHP();
  // Full health is 10, hence the factor 0.1: 7 fills 0.7 of the bar. At 10 or more the bar is left
  // as the panel has it.
  if (Hp < 10) {
    setActive(root, kHpBar, true);
    if (auto* fill = find<gs::Image>(root, std::string(kHpBar) + "/fill")) {
      fill->setFillAmount(Hp * 0.1f);
      fill->setColor(FightTexts::healthColor(Hp * 0.1f));
    }
  }
  if (mode == DataMode::Xunlian) {
    // Training counts no coins and no zombies; the weapon panel is open to every gun instead.
    enableText(root, kCoin, false);
    setActive(root, "top/coin", false);
    setActive(root, kZombies, false);
    setActive(root, "weaponpanel", true);
    // The handler ignores its argument, so an event without data is enough to draw the badges
    // before the first bullet change.
    changeShotGunBulletSprite(EventArgs(Ev::BulletChange, nullptr));
  }
  if (mode == DataMode::Fangyu) {
    const int fence = DataManager::getFenceHP();
    // A value of zero or more hides the buttons until ReflashFenceHp starts the walk; a negative
    // one starts it at once.
    if (fence >= 0) {
      showGameButtons(false);
      showFence(fence);
      isStartmoveend = false;
    } else {
      startRoutine(startMoveani());
    }
  }
  if (mode == DataMode::Jiuyuan) {
    // From here on coin changes no longer reach this screen in this mode, while the other handlers
    // stay registered.
    EventManager::Instance().UnRegister(Ev::GameCoinChange, this, &UIFight::CoinChange);
    setActive(root, kZombies, false);
    setText(root, std::string(kRescue) + "/text", "- -");
    setActive(root, kRescue, true);
  }
  if (mode == DataMode::Chengshihuayuan) {
    enableText(root, kCoin, false);
    setActive(root, "top/coin", false);
    setActive(root, "top/score", true);
    enableText(root, kScore, true);
    banner = word("YiDaBoJiangShiJiJiangLaiXi");
  }
  if (gs::GameObject* b = ScreenParts::object(root, "banner")) TextConfig::showAniText(*b, banner);
  refreshSwitchButtons();
}

void UIFight::refreshSwitchButtons() {
  gs::GameObject& root = *gameObject();
  // With no second gun both buttons are off; otherwise one is on, changeWeapon1 while the main
  // weapon is in hand and changeWeapon2 while it is not.
  const bool two = DataManager::getGun2() != 0, main = DataManager::isMainWeapon();
  setActive(root, std::string(kButtons) + "switch/changeWeapon1", two && main);
  setActive(root, std::string(kButtons) + "switch/changeWeapon2", two && !main);
}

void UIFight::showGameButtons(bool on) {
  const auto& names = gameButtonNames();
  // The bound i + 1 stops before the last name, so reload keeps its state. It also holds for an
  // empty list, where size() - 1 would wrap around.
  for (size_t i = 0; i + 1 < names.size(); ++i) setActive(*gameObject(), kButtons + names[i], on);
}

// Listeners get nothing but the button's name. A changeWeapon button swaps places with its partner
// before the event goes out, without asking DataManager which weapon is in hand.
void UIFight::onButtonClick(const std::string& name) {
  auto emit = [&] { EventManager::Instance().Emit(Ev::UIFightButton, gs::Value::List{gs::Value(name)}); };
  gs::GameObject& root = *gameObject();
  if (name == "leftdown" || name == "leftup" || name == "rightdown" || name == "rightup" || name == "kick" ||
      name == "reload") {
    emit();
  } else if (name == "changeWeapon1") {
    setActive(root, std::string(kButtons) + "switch/changeWeapon1", false);
    setActive(root, std::string(kButtons) + "switch/changeWeapon2", true);
    emit();
  } else if (name == "changeWeapon2") {
    setActive(root, std::string(kButtons) + "switch/changeWeapon1", true);
    setActive(root, std::string(kButtons) + "switch/changeWeapon2", false);
    emit();
  } else if (name == "weaponpanel") {
    ScreenParts::show(UIENum::WeaponPanel, {gs::Value(true)});
  } else if (name == "pause") {
    // The dialog holds the fight until it closes.
    if (GameController* fight = GameController::Instance()) fight->pause();
    ScreenParts::show(UIENum::PausePanel);
  } else if (name == "bullet1" || name == "bullet2") {
    OpenBulletPanel(name == "bullet1");
  } else if (name == "exit") {
    DataManager::gameOver();
    if (GameManager* gm = GameManager::instance()) gm->LoadSceneAndShowUI(1, UIENum::LevelSelectPanel);
    ADUtil::showGameEndAd();
  }
}

void UIFight::OpenBulletPanel(bool isgun1) {
  const int gun = isgun1 ? DataManager::getGun1() : DataManager::getGun2();
  ScreenParts::show(UIENum::bulletPanel, {gs::Value(gun), gs::Value(true)});
}

void UIFight::ReflashHPbar(const EventArgs& e) {
  Hp = e.get<float>(0);
  gs::GameObject& root = *gameObject();
  if (Hp < 10) setActive(root, kHpBar, true);
  if (auto* fill = find<gs::Image>(root, std::string(kHpBar) + "/fill")) {
    // Health below zero gives an empty bar, not a negative fill; 3.5 gives 0.35.
    const float f = std::max(0.f, Hp * 0.1f);
    fill->setFillAmount(f);
    fill->setColor(FightTexts::healthColor(f));
  }
  // Kept for the ending: gameLoseCoroutine changes the wait in a rescue only when the player is
  // not dead.
  if (Hp <= 0) bIsdeath = true;
}

void UIFight::ReflashFenceHp(const EventArgs& e) {
  const int v = e.get<int>(0);
  showFence(v);
  if (v <= 0 && !isStartmoveend) {
    isStartmoveend = true;  // once: later hits on the broken barricade change nothing
    setActive(*gameObject(), kFenceBar, false);
    startRoutine(startMoveani());
  }
}

void UIFight::showFence(int v) {
  gs::GameObject& root = *gameObject();
  if (v < 100 && v > 0) setActive(root, kFenceBar, true);  // a broken barricade has no bar
  if (auto* fill = find<gs::Image>(root, std::string(kFenceBar) + "/fill")) {
    // The barricade counts to 100, so 40 fills 0.4.
    fill->setFillAmount(v / 100.f);
    fill->setColor(FightTexts::fenceColor(v));
  }
}

// Plays the walk by sending the same events as a held left button: down, 1.5 seconds, up. The up
// must follow the down, or listeners would never hear of a release. The hidden buttons come back
// only afterwards, and the switch pair is refreshed because showGameButtons sets only its parent.
gs::Routine UIFight::startMoveani() {
  EventManager::Instance().Emit(Ev::UIFightButton, gs::Value::List{gs::Value("leftdown")});
  co_await gs::WaitForSeconds{1.5f};
  EventManager::Instance().Emit(Ev::UIFightButton, gs::Value::List{gs::Value("leftup")});
  showGameButtons(true);
  refreshSwitchButtons();
  isStartmoveend = true;
}

// The change is the second argument less the first: 100 and 150 start a change of 50.
void UIFight::CoinChange(const EventArgs& e) { startRoutine(StartChangeCoin(e.get<float>(1) - e.get<float>(0))); }

void UIFight::ScoreChange(const EventArgs& e) { startRoutine(StartChangeScore(e.get<float>(1) - e.get<float>(0))); }

// The cast drops the fraction, so 12.7 shows as 12.
void UIFight::writeCoinTotal() {
  if (textEnabled(*gameObject(), kCoin))
    setText(*gameObject(), kCoin, word("JinBi") + std::to_string(static_cast<long long>(fCoin)));
}

void UIFight::writeScoreTotal() {
  if (textEnabled(*gameObject(), kScore))
    setText(*gameObject(), kScore, std::to_string(static_cast<long long>(fScore)));
}

// Shows the change first and the running total after the delay. The counter lets the last of
// overlapping changes write it: from zero, +5 at 0 s and +3 at 0.5 s raise it to 2; the first
// wakes at 1 s, finds 2 and writes nothing; the second wakes at 1.5 s, finds 1 and writes 8.
gs::Routine UIFight::StartChangeCoin(float change) {
  ++coroutinecoinCount;
  setText(*gameObject(), kCoin, FightTexts::plusAmount(change));
  fCoin += change;
  co_await gs::WaitForSeconds{fChangeCoinDelaytime};
  if (coroutinecoinCount-- == 1) writeCoinTotal();
}

gs::Routine UIFight::StartChangeScore(float change) {
  // The score has a counter of its own, so a pending coin change does not hold back the score
  // total.
  ++coroutinescoreCount;
  setText(*gameObject(), kScore, FightTexts::plusAmount(change));
  fScore += change;
  co_await gs::WaitForSeconds{fChangeCoinDelaytime};
  if (coroutinescoreCount-- == 1) writeScoreTotal();
}

void UIFight::RefalshZombieCount(const EventArgs& e) {
  setText(*gameObject(), std::string(kZombies) + "/text", std::to_string(e.get<int>(1)));
  // The order of the test matters: dueAfterKill is not asked when the first argument is zero, so
  // such an event is not taken for a kill.
  if (e.get<int>(0) > 0 && FightAdverts::dueAfterKill()) ShowVideoADTips(3);
}

void UIFight::ShowVideoADTips(float seconds) { startRoutine(ADTimerTips(seconds)); }

gs::Routine UIFight::ADTimerTips(float showADTime) {
  gs::GameObject& root = *gameObject();
  setActive(root, "ad", true);
  float time = 0;
  auto* ring = find<gs::Image>(root, "ad/ring");
  if (ring) ring->setFillAmount(1);
  setText(root, "ad/number", FightTexts::number(showADTime));
  // A length of zero or less skips the loop, so the divisions below never meet a zero, and the
  // advert is asked for at once. With 3 seconds, 0.6 s in, the ring stands at 0.8 and the number
  // is 2.4 rounded up to 3.
  while (time < showADTime) {
    time += engine().time().deltaTime();
    if (ring) ring->setFillAmount(1 - time / showADTime);
    // The last frame can overshoot the end; without the clamp a long one would show a negative
    // number.
    setText(root, "ad/number", std::to_string(static_cast<int>(std::ceil(std::max(0.f, showADTime - time)))));
    co_await gs::NextFrame{};
  }
  setActive(root, "ad", false);
  FightAdverts::showZombieAd();
}

void UIFight::RescueSuccchange(const EventArgs& e) {
  IRescueNum = e.get<int>(1);
  setText(*gameObject(), std::string(kRescue) + "/text", std::to_string(IRescueNum));
}

void UIFight::changeShotGunBulletSprite(const EventArgs&) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  const int guns[2] = {DataManager::getGun1(), DataManager::getGun2()};
  for (int i = 0; i < 2; ++i) {
    const int gun = guns[i];
    // Gun 0 is an empty slot, and Contain is tested before Get so that an unknown gun is not
    // looked up. The badge number follows the slot: the second gun uses shotgun2 even when the
    // first gun has no badge.
    if (gun == 0 || !DBGun::Contain(gun) || DBGun::Get(gun).getType() != DataGun::Type::Group3) continue;
    const std::string badge = "badges/shotgun" + std::to_string(i + 1);
    setActive(*gameObject(), badge, true);
    const std::vector<int> loading = gm->LoadBulletsForgun(gun);
    // An empty load leaves the badge on with the picture it had.
    if (loading.empty()) continue;
    if (auto* image = find<gs::Image>(*gameObject(), badge + "/image"))
      image->setSprite(UIData::GetInstance().GetBulletTypeUI(engine().system<gs::Resources>(), static_cast<BulletType>(loading[0])));
  }
}

void UIFight::onUICloseEvent(const EventArgs& e) {
  // Releases the WaitUntil in gameWinCoroutine; the closing of other dialogs is ignored.
  if (e.get<std::string>(0) == "EvaluationPanel") bRateEnd = true;
}

void UIFight::OnGameOver(const EventArgs& e) {
  // mEnded lets one ending run: a second Over event would otherwise start another coroutine on top
  // of the first.
  if (e.get<int>(0) != static_cast<int>(Constant::GameStatus::Over) || mEnded) return;
  mEnded = true;
  startRoutine(e.get<bool>(1) ? gameWinCoroutine() : gameLoseCoroutine());
}

// Waits, shows the banner and waits again, 4 seconds in all at the default of 2 each, before a
// dialog or scene opens.
gs::Routine UIFight::gameWinCoroutine() {
  co_await gs::WaitForSeconds{fGameOverWaittime};
  if (gs::GameObject* b = ScreenParts::object(*gameObject(), "banner")) TextConfig::showAniText(*b, word("YiQingKong"));
  co_await gs::WaitForSeconds{fGameOverWaittime};
  // Read once and kept, because the choice after the dialog depends on the same answer: a win that
  // asked for a rating shows no closing advert.
  const bool rate = DataManager::isNeedRate();
  if (rate) {
    ScreenParts::show(UIENum::EvaluationPanel);
    co_await gs::WaitUntil{[this] { return bRateEnd; }};
  }
  if (GameManager* gm = GameManager::instance()) gm->LoadSceneAndShowUI(1, UIENum::WeaponSelectPanel, {gs::Value(false)});
  if (!rate) ADUtil::showGameEndAd();
  DataManager::gameOver();
}

gs::Routine UIFight::gameLoseCoroutine() {
  // Hides the HUD's parts but leaves the HUD object itself active.
  for (gs::Transform* child : gameObject()->transform().children()) child->gameObject().setActive(false);
  // Set before the wait that reads it: a rescue lost with the player alive waits 1.2 seconds in
  // place of the default 2.
  if (DataManager::getGameMode() == DataMode::Jiuyuan && !bIsdeath) fGameOverWaittime = 1.2f;
  co_await gs::WaitForSeconds{fGameOverWaittime};
  if (GameController* fight = GameController::Instance()) fight->resume(true);
  if (GameManager* gm = GameManager::instance()) gm->GameoverShowUI();
  DataManager::gameOver();
}

// ---- banner ----

void TextConfig::showAniText(gs::GameObject& banner, const std::string& text) {
  if (DataManager::getGameMode() == DataMode::Xunlian) return;
  // The text goes in before the banner is switched on, since enabling it leads to onEnable, which
  // starts the jumping.
  setText(banner, "text", text);
  banner.setActive(true);
}

void TextConfig::onEnable() {
  gs::GameObject& root = *gameObject();
  // The resting pose is taken before jumps starts, because jumps measures from it and returns to
  // it.
  if (gs::GameObject* text = ScreenParts::object(root, "text")) {
    originalScale = text->transform().localScale();
    originalPosition = text->transform().localPosition();
    originalRotation = text->transform().localRotation();
  }
  if (auto* bg = find<gs::Image>(root, "blackbg")) originalColor = bg->color();
  startRoutine(jumps());
}

gs::Routine TextConfig::jumps() {
  gs::GameObject* text = ScreenParts::object(*gameObject(), "text");
  auto& random = gs::Random::shared();
  // Ten turns of 0.03 to 0.05 seconds by default, about 0.3 to 0.5 seconds in all. Each turn draws
  // its pose from the original values, not from the last pose, so the offsets do not add up and
  // the text stays within 300 units sideways and 180 up or down of its place.
  for (int i = 0; i < static_cast<int>(frametimer) && text; ++i) {
    gs::Transform& t = text->transform();
    t.setLocalScale({originalScale.x * (1 + scaleRange * random.value()), originalScale.y * (1 + scaleRange * random.value())});
    t.setLocalPosition(originalPosition + gs::Vec3(random.range(-positionRangeX, positionRangeX),
                                                   random.range(-positionRangeY, positionRangeY), 0));
    t.setLocalRotation(originalRotation + random.range(-rotationRange, rotationRange));
    co_await gs::WaitForSeconds{random.range(fminFrameRange, fmaxFrameRange)};
  }
  if (text) {
    text->transform().setLocalScale(originalScale);
    text->transform().setLocalPosition(originalPosition);
    text->transform().setLocalRotation(originalRotation);
  }
  auto* bg = find<gs::Image>(*gameObject(), "blackbg");
  if (!bg || bg->color().a <= 0) co_return;
  gs::Color c = bg->color();
  c.a = std::max(0.f, c.a - engine().time().deltaTime());
  bg->setColor(c);
  co_await gs::NextFrame{};
  co_await gs::WaitForSeconds{1};
  bg->setColor(originalColor);
  gameObject()->setActive(false);
}

// ---- pause, game over, lives ----

void PausePanel::onButtonClick(const std::string& name) {
  if (name == "continue") {
    ScreenParts::pop();  // closing the dialog lets the fight go on
  } else if (name == "close") {
    DataManager::gameOver();
    if (GameManager* gm = GameManager::instance()) gm->LoadSceneAndShowUI(1, UIENum::WeaponSelectPanel, {gs::Value(false)});
  }
}

// Puts the report for the game mode under this panel's first child. A mode without a path, or a
// panel without children, ends early, as child(0) needs one to exist.
void GameOverPanel::Show(const gs::Value::List&) {
  const std::string path = UIData::GetInstance().GetModePrefabPath(DataManager::getGameMode());
  if (path.empty() || gameObject()->transform().childCount() == 0) return;
  std::string error;
  if (gs::GameObject* report = gs::Template::instantiate(engine(), path, *gameObject()->transform().child(0), &error))
    report->setActive(true);
  else
    gs::Log::error("GameOverPanel: " + error);
}

void GameOverPanel::onButtonClick(const std::string& name) {
  if (name == "close") ScreenParts::show(UIENum::LevelSelectPanel);
}

void HPPanel::Show(const gs::Value::List&) {
  setText(*gameObject(), "box/gold/text", word("JinBi") + std::to_string(DataManager::getCoin()));
  iHpCount = DataManager::getLife();
  // The maximum is read before refresh runs, which compares the lives against it.
  DBConstant::GetInt(DBConstant::LifeMaxCount, iMaxHpcount);
  DBConstant::GetInt(DBConstant::LifePrice, mPrice);
  setText(*gameObject(), "box/hp1/price", word("JinBi") + std::to_string(mPrice));
  setText(*gameObject(), "box/hp2/price", word("JinBi") + std::to_string(mPrice));
  refresh(iHpCount);
}

void HPPanel::start() {
  EventManager::Instance().Register(Ev::LifeChange, this, [this](const EventArgs& e) { refresh(e.get<int>(0)); });
}

// The lambda registered in start holds this panel, so it must go before the panel does.
void HPPanel::onDestroy() { EventManager::Instance().UnRegisterAll(this); }

void HPPanel::refresh(int lives) {
  // Both buttons turn off at the maximum: with a maximum of 5, 3 lives leave them on and read 3 /
  // 5.
  for (const char* b : {"box/hp1", "box/hp2"})
    if (auto* button = find<gs::Button>(*gameObject(), b)) button->setInteractable(lives < iMaxHpcount);
  setText(*gameObject(), "box/lives/text", std::to_string(lives) + " / " + std::to_string(iMaxHpcount));
}

void HPPanel::onButtonClick(const std::string& name) {
  if (name == "close") {
    ScreenParts::show(UIENum::WeaponSelectPanel, {gs::Value(false)});
  } else if (name == "addHp") {
    // The coins are checked only here; refresh looks at the lives alone, so a button can be on
    // when the price is out of reach.
    if (iHpCount >= iMaxHpcount || DataManager::getCoin() < mPrice) return;
    DataManager::changeLife(1);
    setText(*gameObject(), "box/gold/text", word("JinBi") + std::to_string(DataManager::getCoin()));
    ++iHpCount;
    refresh(iHpCount);
  }
}

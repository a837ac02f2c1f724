/*
 * Looks after what lies outside a single fight: host messages, pausing and resuming on them, scene
 * and panel changes, the language, and the saved load order of each gun. A host message arrives as
 * JSON text, is matched to a known event name and is handed to the listeners of that event, among
 * them the manager's own from awake. Only the first manager sets this up; a later one made while
 * it lives destroys its object. Pause and resume do nothing until IsEnterGame has been received.
 */
#include "game/flow/GameManager.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/i18n/Localization.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "game/core/EventManager.h"
#include "game/data/DBGun.h"
#include "game/data/DBLanguage.h"
#include "game/data/DataManager.h"
#include "game/data/DataMode.h"
#include "game/data/TextValue.h"
#include "game/flow/GameController.h"
#include "game/flow/SoundManager.h"
#include "game/platform/ADUtil.h"
#include "game/ui/UIManager.h"

namespace {

using PE = Constant::PlaformEvent;

// Compares with the names plaformEventName gives; an event must stand in this list to be received
// from the host.
std::optional<PE> platformEventByName(const std::string& name) {
  for (PE e : {PE::Pause, PE::Resume, PE::Exit, PE::AdFinish, PE::AdClose})
    if (name == Constant::plaformEventName(e)) return e;
  return std::nullopt;
}

// These strings become part of saved preference keys, so changing one loses the records stored
// under it.
const char* modeIdName(int mode) {
  switch (mode) {
    case DataMode::Zoulang: return "Zoulang";
    case DataMode::Yiyuanzoulang: return "Yiyuanzoulang";
    case DataMode::Fangjian: return "Fangjian";
    case DataMode::Fangyu: return "Fangyu";
    case DataMode::Chengshihuayuan: return "Chengshihuayuan";
    case DataMode::Jiedao: return "Jiedao";
    case DataMode::Jiuyuan: return "Jiuyuan";
    case DataMode::Qiaoliang: return "Qiaoliang";
    case DataMode::Xunlian: return "Xunlian";
    default: return "";
  }
}

}  // namespace

GameManager::GameManager() {
  if (!mInstance) {
    mInstance = this;
    // Marks the manager that does the set-up. start and onDestroy check it, so that a duplicate
    // being destroyed cannot clear the host's message handler.
    mIsFirst = true;
  }
}

GameManager::~GameManager() {
  if (mInstance == this) mInstance = nullptr;
}

void GameManager::awake() {
  if (!mIsFirst) {  // the first manager wins
    gs::destroy(gameObject());
    return;
  }
  EventManager::Instance().Register(Constant::EventEnum::IsEnterGame, this, &GameManager::onGameEnter);
  registerPlatformMsg(PE::Pause, [this](const nlohmann::json*) { onGamePause(); }, this);
  registerPlatformMsg(PE::Resume, [this](const nlohmann::json*) { onGameResume(); }, this);
  registerPlatformMsg(PE::Exit, [this](const nlohmann::json*) { onGameExit(); }, this);
  registerPlatformMsg(PE::AdFinish, [](const nlohmann::json* data) { ADUtil::onFinish(data); }, this);
  registerPlatformMsg(PE::AdClose, [](const nlohmann::json* data) { ADUtil::onClose(data); }, this);
  engine().system<gs::HostMessagePump>();
  gs::HostBridge::current().setMessageHandler([this](const std::string& msg) { onPlatformMessage(msg); });
  if (auto* music = gameObject()->getComponent<gs::AudioSource>()) SoundManager::attachMusicPlayer(*music);
}

void GameManager::start() {
  if (!mIsFirst) return;
  // The log is quiet in play; the remote configuration may turn it on, and so may a developer.
  if (engine().config().setting("log") != "on") gs::Log::setEnabled(false);
}

void GameManager::onDestroy() {
  if (!mIsFirst) return;
  EventManager::Instance().UnRegisterAll(this);
  // The handler captured `this`, so it must not outlive the manager.
  gs::HostBridge::current().setMessageHandler(nullptr);
  mEventMap.clear();
  if (mInstance == this) mInstance = nullptr;
}

void GameManager::onPlatformMessage(const std::string& msg) {
  // A malformed message (not JSON, no "cmd", a name that is no member, a failing handler) is
  // dropped as a whole.
  try {
    const nlohmann::json doc = nlohmann::json::parse(msg);
    if (!doc.is_object()) return;
    auto cmd = doc.find("cmd");
    if (cmd == doc.end() || !cmd->is_string()) return;
    auto event = platformEventByName(cmd->get<std::string>());
    if (!event) return;
    // "data" is optional. Listeners get null without it, else a pointer into `doc` that is valid
    // only during the call, so they must copy what they keep.
    auto data = doc.find("data");
    emitPlatformMsg(*event, data == doc.end() ? nullptr : &*data);
  } catch (const std::exception& e) {
    gs::Log::warning(std::string("GameManager.onPlatformMessage dropped: ") + e.what());
  }
}

GameManager::PlatformListener GameManager::registerPlatformMsg(PE eventId, PlatformAction action, gs::Component* owner) {
  const PlatformListener id = mNextListener++;
  mEventMap[eventId].push_back(Listener{id, std::move(action), gs::Ref<gs::Component>(owner), owner != nullptr});
  return id;
}

void GameManager::unRegisterPlatformMsg(PE eventId, PlatformListener listener) {
  // Works on the current manager and does nothing once that is gone, so a component that dies
  // later can still call it.
  if (!mInstance) return;
  auto it = mInstance->mEventMap.find(eventId);
  if (it == mInstance->mEventMap.end()) return;
  auto& list = it->second;
  for (auto l = list.begin(); l != list.end(); ++l) {
    if (l->id == listener) {
      list.erase(l);
      return;
    }
  }
}

void GameManager::emitPlatformMsg(PE eventId, const nlohmann::json* param) {
  auto it = mEventMap.find(eventId);
  if (it == mEventMap.end()) return;
  const std::vector<Listener> snapshot = it->second;  // handlers may register or leave
  for (const Listener& l : snapshot) {
    if (l.hasOwner && !l.owner) {
      gs::Log::warning(std::string("GameManager: a host message listener outlived its owner: ") +
                       Constant::plaformEventName(eventId));
      unRegisterPlatformMsg(eventId, l.id);
      continue;
    }
    // A handler that throws ends the loop; onPlatformMessage catches the exception, and the
    // listeners after it miss this message.
    l.action(param);
  }
}

void GameManager::onGameEnter(const EventArgs&) { mIsEnterGame = true; }

void GameManager::onGamePause() {
  if (!mIsEnterGame) return;
  // The fight also stops its camera shake and the player's walk; the lines after this cover
  // screens with no fight.
  if (GameController* fight = GameController::Instance()) fight->pause();
  engine().time().setTimeScale(0);
  gs::tween::pauseAll(engine());
  SoundManager::pauseBgMusic();
}

void GameManager::onGameResume() {
  if (!mIsEnterGame) return;
  if (GameController* fight = GameController::Instance()) {
    // With false the fight stays frozen and opens the pause panel, unless another panel already
    // holds the pause. Without a fight, time simply runs again.
    fight->resume(false);
  } else {
    engine().time().setTimeScale(1);
    gs::tween::playAll(engine());
  }
  SoundManager::resumeBgMusic();
}

void GameManager::onGameExit() { DataManager::Save(); }

void GameManager::LoadSceneAndShowUI(int index, UIENum id, const gs::Value::List& param) {
  engine().scenes().loadScene(index);
  if (UIManager* ui = UIManager::Instance()) ui->Show(id, param);
  SoundManager::stopBgMusic();
}

void GameManager::GameoverShowUI() {
  engine().scenes().loadScene(1);
  SoundManager::stopBgMusic();
  UIManager* ui = UIManager::Instance();
  if (ui) {
    // Xunlian is tested first, so it ends in its own panels whatever lives are left.
    if (DataManager::getGameMode() == DataMode::Xunlian) {
      ui->Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
      ui->Show(UIENum::Mode_xunlian);
    } else if (DataManager::getLife() < 1) {
      ui->Show(UIENum::GameOverPanel, {gs::Value(false)});
    } else {
      ui->Show(UIENum::WeaponSelectPanel, {gs::Value(false)});
    }
  }
  ADUtil::showGameEndAd();
}

void GameManager::SetCurWeapon(int id1, int id2) {
  DataManager::setGun1(id1);
  DataManager::setGun2(id2);
  // A running fight answers this event by reading the pair back from DataManager, so the guns must
  // be stored first.
  EventManager::Instance().Emit(Constant::EventEnum::WeaponChange, gs::Value::List{gs::Value(id1), gs::Value(id2)});
}

std::string GameManager::bulletRecordKey(int mode, int gunid) {
  // Mode Zoulang and gun 3 give "level_Zoulang_gunId3".
  return std::string("level_") + modeIdName(mode) + "_gunId" + std::to_string(gunid);
}

void GameManager::SaveBullet(int gunid, const std::vector<int>& bullets) {
  std::string text;
  for (size_t i = 0; i < bullets.size(); ++i) {
    // The loads 1, 2, 1 are stored as "1,2,1". An empty list becomes empty text, which
    // LoadBulletsForgun takes as no record.
    if (i) text += ',';
    text += std::to_string(bullets[i]);
  }
  engine().system<gs::PlayerPrefs>().setString(bulletRecordKey(DataManager::getGameMode(), gunid), text);
}

std::vector<int> GameManager::LoadBulletsForgun(int gunid) {
  const std::string key = bulletRecordKey(DataManager::getGameMode(), gunid);
  const std::string text = engine().system<gs::PlayerPrefs>().getString(key);
  const int magazine = DBGun::Contain(gunid) ? DBGun::Get(gunid).getMagazine() : 0;
  // The default is a load of 1 for each round of the magazine, or an empty list for an unknown
  // gun.
  const std::vector<int> fallback(static_cast<size_t>(magazine > 0 ? magazine : 0), 1);
  if (text.empty()) return fallback;
  std::vector<int> out;
  size_t begin = 0;
  // "2,3" gives 2 and moves begin to 2, then gives 3 and moves begin to 4, past the size of 3,
  // which ends the loop. Because of <=, a trailing comma still yields an empty last piece, which
  // fails to parse and brings the default.
  while (begin <= text.size()) {
    size_t comma = text.find(',', begin);
    if (comma == std::string::npos) comma = text.size();
    int value = 0;
    if (!TextValue::parseInt(std::string_view(text).substr(begin, comma - begin), value)) {
      // A hand-edited preference file must not stop the fight: the gun starts with plain loads.
      gs::Log::warning("GameManager.LoadBulletsForgun: unreadable record " + key + " = \"" + text + "\"");
      return fallback;
    }
    // A stored -1 is read as load 1. The list may differ in length from the magazine; resetGunData
    // evens that out.
    out.push_back(value == -1 ? 1 : value);
    begin = comma + 1;
  }
  return out;
}

void GameManager::setLanguage(int lan) {
  const auto language = static_cast<gs::Language>(lan);
  // The engine's localization and the game's own language table are separate, so both are set to
  // keep them in step.
  engine().system<gs::Localization>().setLanguage(language);
  DBLanguage::setCurrentLanguage(gs::languageName(language));
}

int GameManager::getLanguage() const { return static_cast<int>(engine().system<gs::Localization>().language()); }

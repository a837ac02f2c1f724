#pragma once
// The long-lived manager on the persistent root: moves the game between scenes and screens,
// receives the host's messages (pause, resume, exit, advert answers), keeps the per-gun shotgun
// loadings in the preference store and fronts the language choice. The first one made wins;
// later ones destroy their object.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Value.h"
#include "game/core/Constant.h"
#include "game/ui/UIDefs.h"

class EventArgs;

class GameManager : public gs::Component {
 public:
  using PlatformAction = std::function<void(const nlohmann::json* data)>;
  using PlatformListener = uint64_t;

  GameManager();
  ~GameManager() override;

  static GameManager* instance() { return mInstance; }

  // One message text from the host: {"cmd": "<PlaformEvent member>", "data": ...}. Anything
  // malformed is dropped.
  void onPlatformMessage(const std::string& msg);
  // The host-message bus: listeners take the message's "data" (null when absent) and are called
  // in registration order; `owner` ties a listener to a component that may die first.
  PlatformListener registerPlatformMsg(Constant::PlaformEvent eventId, PlatformAction action,
                                       gs::Component* owner = nullptr);
  static void unRegisterPlatformMsg(Constant::PlaformEvent eventId, PlatformListener listener);
  void emitPlatformMsg(Constant::PlaformEvent eventId, const nlohmann::json* param);

  // Loads scene `index` in place of the current one, shows panel `id` and stops the music.
  void LoadSceneAndShowUI(int index, UIENum id, const gs::Value::List& param = {});
  // Leaves a lost fight for the loadout, the game-over panel or the training report.
  void GameoverShowUI();
  void SetCurWeapon(int id1, int id2);

  // The shotgun loading of a gun in the current mode: one cartridge type per magazine slot.
  void SaveBullet(int gunid, const std::vector<int>& bullets);
  std::vector<int> LoadBulletsForgun(int gunid);
  // The preference key of that record.
  static std::string bulletRecordKey(int mode, int gunid);

  void setLanguage(int lan);
  int getLanguage() const;

  bool isEnterGame() const { return mIsEnterGame; }

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  struct Listener {
    PlatformListener id;
    PlatformAction action;
    gs::Ref<gs::Component> owner;
    bool hasOwner;
  };

  void onGameEnter(const EventArgs& e);
  void onGamePause();
  void onGameResume();
  void onGameExit();

  std::map<Constant::PlaformEvent, std::vector<Listener>> mEventMap;
  PlatformListener mNextListener = 1;
  bool mIsEnterGame = false;
  bool mIsFirst = false;  // this is the manager that won
  static inline GameManager* mInstance = nullptr;
};

#pragma once
// The gun in the hands: starts single shots and automatic fire, shakes for recoil, flashes at the
// muzzle, throws cases, and reacts to the events its animation set raises at key frames (the shot
// itself, the reload steps, the locks, the sounds). Each base gun id has its own animation set; a
// reload style is whatever that set raises.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/core/WeaponTypes.h"

namespace gs {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace gs
class NewRayShoot;
class DataGun;
class GameController;

// What the gun asks of the one who holds it.
class GunHolder {
 public:
  virtual ~GunHolder() = default;
  virtual void myReload() = 0;
  virtual void burstEnd() = 0;
  // "start" locks all touch input until "end".
  virtual void onReloadCallback(const std::string& param) = 0;
  // "start" forbids new shots until "end" (a pump or bolt action).
  virtual void onReloadCallback2(const std::string& param) = 0;
};

class ShootRotate : public gs::Component {
 public:
  bool isend = false;
  float shakeMagnitude = 1.5f;
  float mGunAngle = 0;
  float max = 5;
  gs::Animator* myanimator = nullptr;
  std::vector<gs::SpriteRenderer*> mGunRenders;
  // The gun picture in the hands (swapped per base id) and the nodes placed from its muzzle.
  gs::SpriteRenderer* mGunPicture = nullptr;
  NewRayShoot* rayShoot = nullptr;
  gs::Transform* bullet = nullptr;  // holds the current case emitter
  gs::Animator* ani_gunfire = nullptr;
  bool allowGrende = true;
  std::string audioclip_shooting, audioclip_openGun;
  std::string audioclip_reloadGun1, audioclip_reloadGun2, audioclip_reloadGun3, audioclip_reloadGun4;
  std::string audioclip_onGun1, audioclip_onGun2;
  std::function<void(BulletType)> mShowBulletCase;
  BulletType mBulletType = BulletType::Normal;
  float Rate = 0.05f;
  gs::Ref<gs::Component> mOwner;  // a GunHolder

  void touchBegan(bool isKick, float angle);
  void touchBeganBurst(bool isKick, float angle);
  void touchMoved(float angle);
  void touchStationary();
  // `toIdle`: the gun also goes back to "idle" (on death).
  void touchEnd(bool toIdle = false);
  void reload();
  void ChangeBullet();
  // The gun's sound columns; an empty one keeps the sound in use.
  void takeSounds(const DataGun& gun);
  void ChangeGun(const std::string& state);
  void onAnimationEvent(const std::string& aniName, const std::string& param);
  void ani_lineAble();
  void ani_lineDis();

  bool isBursting() const { return isInvoking("burstShoot"); }
  // Seconds between automatic shots for a gun's FiringInterval against gun 7's.
  static float burstInterval(float firingInterval, float gun7FiringInterval);
  // The animation set of a base gun id: "Animations/Gun/007/007", "Animations/Gun/054/054".
  static std::string gunAnimationPath(int baseId);
  // The case template index of a base id, and whether its cases fly (0: one case, 1: a shell by
  // cartridge colour, -1: none).
  static int caseIndex(int baseId);
  static int caseEjection(int baseId);
  static bool isGrenadeLauncher(int baseId) { return baseId == 54 || baseId == 56 || baseId == 58; }

 protected:
  void awake() override;
  void start() override;

 private:
  // The start both fire modes share: the aim, the reload of an empty magazine, the "shoot"
  // state. Null when no shot starts.
  GameController* beginShot(bool isKick, float angle);
  GunHolder* owner() const;
  int baseId() const;
  void burstShoot();
  void showBulletCase();
  void playSound(const std::string& clip);
  void showGunPicture(int baseId);
  gs::Routine ShakeGun();
  gs::Routine flashOnce();
  gs::Random mRandom;
};

#pragma once
// The ammunition panel (dialog "bulletPanel"): one shotgun's magazine as a column of shell slots,
// grouped as the gun loads them; colour buttons fill the first empty slot, "clear" empties the
// views, "reset" restores them, and "close" saves the magazine for the fight.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/WeaponTypes.h"
#include "game/ui/UIBase.h"

class EventArgs;

// One shell slot: its image shows whether the slot is filled, "colorIcon" its colour, child 0
// its number.
class BulletBehaviour : public gs::Component {
 public:
  BulletBehaviour();
  void Show(BulletType colorbullet, int index);
  void Hide();
  bool isShow() const;
  BulletType getBulletType() const { return mBulletType; }
  void onclickClearbtn();

  BulletType mBulletType = BulletType::None;
  int IbtnIndex = 0;
};

class BulletPanel : public UIBase {
 public:
  static constexpr float MaxBulletListSize = 540;
  static constexpr float kGroupSpacing = 3;

  BulletPanel();
  void Show(const gs::Value::List& ps) override;
  void onButtonClick(const std::string& name) override;
  // Shells per group for a gun's loading.
  static int shellsPerGroup(int gunLoadedType, int previous);
  // The slots of each group for a magazine loaded `perGroup` shells at a time (7 by 2: 2, 2, 2, 1).
  static std::vector<int> groupSizes(int magazine, int perGroup);

  int currentWeaponId = 1;
  int gunloadType = 1;
  std::vector<gs::Ref<gs::GameObject>> mBulletsBehavior;
  std::vector<int> mRestbullets;
  std::vector<int> bullets;

  BulletBehaviour* slot(int index) const;
  // The slot groups, in order.
  gs::Transform* groups() const;

 protected:
  void onDestroy() override;

 private:
  void createParentcontent_bullet(int magazine);
  void chooseColour(BulletType type);
  // The colour's picture and damage texts; false for a type without a colour.
  bool describeColour(BulletType type);
  void onSlotCleared(const EventArgs& e);
  void SaveBullet();
  bool mRegistered = false;
};

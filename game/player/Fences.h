#pragma once
// The defense mode's barricade: zombies that reach it strike it instead of the player. Its health
// is the mode's saved fence health, so damage carries over from level to level; at 0 it plays its
// breaking frames and its colliders go, letting the attacks through to the player.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace gs {
class GameObject;
class Sprite;
}  // namespace gs

class Fences : public gs::Component {
 public:
  int IcurHp = 0;
  gs::GameObject* mFencesprite = nullptr;
  float rotationAngle = 0.01f;
  float duration = 0.01f;
  std::vector<std::shared_ptr<gs::Sprite>> sprites;  // the breaking frames; the last lies broken
  int spriteIndex = 0;
  bool bIsdestory = false;

  // A zombie's strike.
  void Onhit();
  bool standing() const;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void showFrame(int index);
  void collidersOn(bool on);
  gs::Routine onHitRotation();
  gs::Routine PlayDestoryani();
  gs::Random mRandom;
};

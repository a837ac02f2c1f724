/*
 * Holds the barricade's health beside the saved value, reports it to listeners and plays the shake
 * and the breaking frames as routines. A strike comes in as a message, takes one point off both
 * values and, at 0, drops the colliders before the breaking frames start. Enabling reads the saved
 * health back, so a barricade that fell earlier appears at once in its last frame.
 */
#include "game/player/Fences.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"

void Fences::awake() {
  // A zombie's blow arrives by message, sent up from the barricade's collider.
  onMessage("Onhit", [this](const gs::Value&) { Onhit(); });
}

void Fences::onEnable() {
  IcurHp = DataManager::getFenceHP();
  if (IcurHp <= 0) {
    showFrame(static_cast<int>(sprites.size()) - 1);
    collidersOn(false);
  }
  EventManager::Instance().Emit(Constant::EventEnum::FenceChange, gs::Value::List{gs::Value(IcurHp)});
}

bool Fences::standing() const { return IcurHp > 0; }

void Fences::showFrame(int index) {
  if (!mFencesprite || index < 0 || index >= static_cast<int>(sprites.size())) return;
  if (auto* r = mFencesprite->getComponent<gs::SpriteRenderer>()) r->setSprite(sprites[static_cast<size_t>(index)]);
}

void Fences::collidersOn(bool on) {
  for (auto* box : gameObject()->getComponents<gs::BoxCollider2D>()) box->setEnabled(on);
}

void Fences::Onhit() {
  startRoutine(onHitRotation());
  IcurHp -= 1;
  DataManager::changeFenceHP(-1);
  EventManager::Instance().Emit(Constant::EventEnum::FenceChange, gs::Value::List{gs::Value(IcurHp)});
  if (IcurHp > 0) return;
  collidersOn(false);
  startRoutine(PlayDestoryani());
}

gs::Routine Fences::onHitRotation() {
  if (!mFencesprite) co_return;
  // With the default angle of 0.01 the tilt lies between -0.03 and -0.01. Afterwards the rotation
  // is set to 0, not turned back, so overlapping strikes leave no lean.
  mFencesprite->transform().rotate(mRandom.range(rotationAngle - 0.04f, rotationAngle - 0.02f));
  co_await gs::WaitForSeconds{duration};
  mFencesprite->transform().setLocalRotation(0);
}

gs::Routine Fences::PlayDestoryani() {
  if (sprites.empty()) co_return;
  while (!bIsdestory) {
    // The index moves on before the frame is shown: four sprites give 1, 2, 3 and then stop.
    spriteIndex = (spriteIndex + 1) % static_cast<int>(sprites.size());
    co_await gs::WaitForSeconds{0.05f};
    showFrame(spriteIndex);
    if (spriteIndex == static_cast<int>(sprites.size()) - 1) bIsdestory = true;
  }
}

#pragma once
// On a push projectile: the first piece it meets takes its push, and it flies no further, so a
// fast knock-down throw never goes on into the bodies lying behind.
#include "engine/core/Component.h"

class PushShot : public gs::Component {
 protected:
  void onCollisionEnter2D(const gs::Collision2D&) override;
};

#pragma once
// The rescue goal: a trigger at the left edge of the view that moves with the camera. A survivor
// (layer "Doctor") that runs into it is counted as rescued and leaves the fight.
#include "engine/core/Component.h"

class RescueSuccess : public gs::Component {
 public:
  int mRescued = 0;

 protected:
  void start() override;
  void onTriggerEnter2D(gs::Collider2D& other) override;
};

#pragma once
// What the development probe (PlayerController) cuts its test hole into: a picture layer next
// to the collider it hit. The zombies' wound painters are such layers.
#include "engine/core/Math.h"

class ProbeTarget {
 public:
  virtual ~ProbeTarget() = default;
  // The probe picks the topmost target among a part's layers.
  virtual int probeOrder() const = 0;
  virtual void cutProbeHole(gs::Vec3 worldPoint) = 0;
};

#pragma once
// On the UI root: applies the stored device settings before the first frame (the sound switch).
#include "engine/core/Component.h"

class UIEntry : public gs::Component {
 protected:
  void awake() override;
};

#pragma once
// The probe on a zombie's body that tells how the body lies: a ray along its right axis on the
// `Dir` layer meets the floor probe when the body lies face up.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gs {
class Animator;
}

class ZombieBodyDir : public gs::Component {
 public:
  gs::Ref<gs::Animator> animator;
  // "toLieUp", "toLieDown" or "toKneel".
  std::string considerDir();
};

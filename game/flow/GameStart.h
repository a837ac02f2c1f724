#pragma once
// The boot component: on the first frame of the boot scene it loads the sheets and the save
// file, starts the localisation and opens the home screen. A boot whose sheets fail ends the
// program with a failure status.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameStart : public gs::Component {
 public:
  // The UI root that receives the localisation.
  gs::Ref<gs::GameObject> canvas;

  void initLang();

 protected:
  void start() override;
};

#pragma once
// The keyboard beside touch: walk, reload, switch guns, kick and pause reach the fight through
// the very messages the HUD's buttons send, so there is one way of doing each. The mouse already
// arrives as a touch (finger 0), so it aims and fires like a finger. Each action's keys are
// rebindable and kept in the preference store under "controls.<action>" (key names joined by ",").
// The mouse wheel switches guns too (`gs::Input::wheelSteps`).
#include <string>
#include <vector>

#include "engine/core/Component.h"

class DesktopControls : public gs::Component {
 public:
  enum class Action { Left, Right, Reload, Switch, Kick, Pause, Count };
  static const char* actionName(Action a);
  static std::vector<std::string> defaultKeys(Action a);
  // The keys bound to an action: the stored list, else the defaults.
  std::vector<std::string> keys(Action a) const;
  // Stores a new binding (saved with the preferences).
  void bind(Action a, const std::vector<std::string>& keyNames);

 protected:
  void update() override;

 private:
  bool held(Action a) const;
  bool pressed(Action a) const;
  bool mLeft = false, mRight = false;
};

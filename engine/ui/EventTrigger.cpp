/*
 * Finds an event type by its name's position in a table that must keep the enum's order; an
 * unknown name returns false and leaves `out` untouched.
 */
#include "engine/ui/EventTrigger.h"

#include <string>

namespace gs {

bool eventTriggerTypeFromName(const std::string& name, EventTriggerType& out) {
  static const char* const names[kEventTriggerTypeCount] = {"pointerEnter", "pointerExit", "pointerDown", "pointerUp",
                                                            "pointerClick"};
  for (int i = 0; i < kEventTriggerTypeCount; ++i) {
    if (name == names[i]) {
      out = static_cast<EventTriggerType>(i);
      return true;
    }
  }
  return false;
}

}  // namespace gs

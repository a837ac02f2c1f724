#pragma once
// Listeners for the plain pointer events of one object: a fight button that acts on press and
// on release rather than on click. Drags are left to what lies above it (a scroll area).
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace gs {

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };
constexpr int kEventTriggerTypeCount = 5;

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
 public:
  UIEvent<PointerEventData&>& on(EventTriggerType type) { return mEvents[static_cast<int>(type)]; }

  void onPointerEnter(PointerEventData& e) override { fire(EventTriggerType::PointerEnter, e); }
  void onPointerExit(PointerEventData& e) override { fire(EventTriggerType::PointerExit, e); }
  void onPointerDown(PointerEventData& e) override { fire(EventTriggerType::PointerDown, e); }
  void onPointerUp(PointerEventData& e) override { fire(EventTriggerType::PointerUp, e); }
  void onPointerClick(PointerEventData& e) override { fire(EventTriggerType::PointerClick, e); }

 private:
  void fire(EventTriggerType type, PointerEventData& e) { mEvents[static_cast<int>(type)].invoke(e); }
  UIEvent<PointerEventData&> mEvents[kEventTriggerTypeCount]{
      {"EventTrigger.pointerEnter"}, {"EventTrigger.pointerExit"}, {"EventTrigger.pointerDown"},
      {"EventTrigger.pointerUp"}, {"EventTrigger.pointerClick"}};
};

// "pointerEnter", "pointerExit", "pointerDown", "pointerUp", "pointerClick".
bool eventTriggerTypeFromName(const std::string& name, EventTriggerType& out);

}  // namespace gs

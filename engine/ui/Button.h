#pragma once
// A pressable widget: its click listeners run when a press is released over it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace gs {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<>& onClick() { return mOnClick; }
  // Clicks the button as a pointer would (only when it is interactable).
  void press();

  void onPointerClick(PointerEventData& e) override;

 private:
  UIEvent<> mOnClick{"Button.onClick"};
};

}  // namespace gs

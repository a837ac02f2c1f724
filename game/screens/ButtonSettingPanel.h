#pragma once
// The button layout dialog (dialog "ButtonSettingPanel"): the fight buttons laid out as in the
// HUD, to be dragged, sized in steps and reset; "close" stores each button's rectangle under its
// name for the HUD.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "game/screens/BtnRectTransformData.h"
#include "game/ui/UIBase.h"

class ButtonSettingPanel : public UIBase {
 public:
  static constexpr float kSmallest = 114;
  static constexpr float kStep = 16;
  static constexpr int kSteps = 7;

  void onButtonClick(const std::string& name) override;
  // The buttons of BtnGroup, in order.
  std::vector<gs::RectTransform*> buttons() const;

  int IBtnsize = 1;
  std::vector<BtnRectTransformData> btnOriginPos;

 protected:
  void awake() override;
  void onEnable() override;

 private:
  void setScale();
  void reset();
  void store();
};

// Makes a button follow drags of the pointer.
class btnMove : public gs::Component, public gs::IInitializePotentialDragHandler, public gs::IDragHandler {
 public:
  void onInitializePotentialDrag(gs::PointerEventData& e) override { e.useDragThreshold = false; }
  void onDrag(gs::PointerEventData& e) override;
};

#pragma once
// The base of the widgets a player presses: interactable or not, and a colour transition of its
// target graphic by state (normal, highlighted while a pointer is over it, pressed, disabled).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace gs {

class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.96f, 0.96f, 0.96f, 1};
  Color pressed{0.78f, 0.78f, 0.78f, 1};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // real seconds
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return mInteractable; }
  void setInteractable(bool on);
  // Interactable, and no canvas group above forbids it.
  bool isInteractable() const;

  Graphic* targetGraphic() const { return mTarget.get(); }
  void setTargetGraphic(Graphic* g) { mTarget = g; }
  SelectableTransition transition() const { return mTransition; }
  void setTransition(SelectableTransition t) { mTransition = t; }
  const ColorBlock& colors() const { return mColors; }
  void setColors(const ColorBlock& c) { mColors = c; }

  SelectionState currentState() const;
  bool isPressed() const { return mPressed; }
  bool isHovered() const { return mHovered; }

  RectTransform& rectTransform() const;

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerEnter(PointerEventData& e) override;
  void onPointerExit(PointerEventData& e) override;

 protected:
  Selectable() = default;
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  // Applies the transition for the current state (instantly when `instant`).
  void applyState(bool instant);

 private:
  bool mInteractable = true;
  Ref<Graphic> mTarget;
  SelectableTransition mTransition = SelectableTransition::ColorTint;
  ColorBlock mColors;
  bool mPressed = false, mHovered = false;
  SelectionState mShown = SelectionState::Normal;
  bool mShownValid = false;
};

}  // namespace gs

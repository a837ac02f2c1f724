#pragma once
// An on/off widget: a click flips it; its graphic (a check mark) shows while it is on.
// Toggles of one ToggleGroup exclude each other.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace gs {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return mIsOn; }
  // Tells the value listeners when the value changes.
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }

  Graphic* graphic() const { return mGraphic.get(); }
  void setGraphic(Graphic* g);
  ToggleGroup* group() const { return mGroup.get(); }
  void setGroup(ToggleGroup* group);

  UIEvent<bool>& onValueChanged() { return mOnValueChanged; }

  void onPointerClick(PointerEventData& e) override;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();

  bool mIsOn = false;
  Ref<Graphic> mGraphic;
  Ref<ToggleGroup> mGroup;
  UIEvent<bool> mOnValueChanged{"Toggle.onValueChanged"};
};

class ToggleGroup : public Component {
 public:
  // Whether the toggle that is on may be clicked off, leaving none on.
  bool allowSwitchOff() const { return mAllowSwitchOff; }
  void setAllowSwitchOff(bool on) { mAllowSwitchOff = on; }
  bool anyTogglesOn() const;
  // The toggles that are on (at most one unless set from code).
  std::vector<Toggle*> activeToggles() const;
  void setAllTogglesOff(bool notify = true);
  const std::vector<Ref<Toggle>>& toggles() const { return mToggles; }

 private:
  friend class Toggle;
  void add(Toggle* t);
  void remove(Toggle* t);
  // A member turned on: the others go off.
  void turnedOn(Toggle* t, bool notify);

  bool mAllowSwitchOff = false;
  std::vector<Ref<Toggle>> mToggles;
};

}  // namespace gs

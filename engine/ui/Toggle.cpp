/*
 * Switches a graphic on and off with a toggle's state and lets a group keep at most one member on.
 * Toggle::set() changes its own state first, then has the group turn the others off, then notifies
 * its own listeners. Toggles join their group while enabled and leave it when disabled or
 * destroyed. The group writes members' state directly, without going through set().
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace gs {

void Toggle::setGraphic(Graphic* g) {
  mGraphic = g;
  showGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
  if (mGroup.get() == group) return;
  if (ToggleGroup* old = mGroup.get()) old->remove(this);
  mGroup = group;
  // An inactive toggle only remembers its group; onEnable() joins it later.
  if (group && gameObject() && isActiveAndEnabled()) {
    group->add(this);
    if (mIsOn) group->turnedOn(this, true);
  }
}

void Toggle::showGraphic() {
  if (Graphic* g = mGraphic.get()) g->setEnabled(mIsOn);
}

void Toggle::set(bool on, bool notify) {
  if (on == mIsOn) return;
  ToggleGroup* group = mGroup.get();
  // The last one on in a group that must keep one stays on.
  if (!on && group && !group->allowSwitchOff() && isActiveAndEnabled()) {
    bool others = false;
    for (Toggle* t : group->activeToggles()) others = others || t != this;
    if (!others) return;
  }
  mIsOn = on;
  showGraphic();
  // Listeners of the other toggles run inside turnedOn() and may destroy this one, so it is
  // checked before its own event is touched.
  Ref<Toggle> self(this);
  if (on && group && isActiveAndEnabled()) group->turnedOn(this, notify);
  if (notify && self) mOnValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!mIsOn);
}

void Toggle::onEnable() {
  Selectable::onEnable();
  showGraphic();
  if (ToggleGroup* g = mGroup.get()) {
    g->add(this);
    if (mIsOn) g->turnedOn(this, true);
  }
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (ToggleGroup* g = mGroup.get()) g->remove(this);
}

void Toggle::onDestroy() {
  if (ToggleGroup* g = mGroup.get()) g->remove(this);
}

void ToggleGroup::add(Toggle* t) {
  // setGroup() and onEnable() can both add the same toggle, which must be listed once.
  for (auto& r : mToggles)
    if (r.get() == t) return;
  mToggles.emplace_back(t);
}

void ToggleGroup::remove(Toggle* t) {
  // References whose toggle is gone are dropped in the same pass.
  mToggles.erase(std::remove_if(mToggles.begin(), mToggles.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                 mToggles.end());
}

void ToggleGroup::turnedOn(Toggle* on, bool notify) {
  // Listeners may add or remove toggles while this runs, so the loop walks a copy.
  std::vector<Ref<Toggle>> all = mToggles;
  for (auto& r : all) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn()) continue;
    t->mIsOn = false;
    t->showGraphic();
    if (notify) t->mOnValueChanged.invoke(false);
  }
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (const auto& r : mToggles)
    if (r && r->isOn()) out.push_back(r.get());
  return out;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  std::vector<Ref<Toggle>> all = mToggles;
  for (auto& r : all) {
    Toggle* t = r.get();
    if (!t || !t->isOn()) continue;
    // Written directly because set() would refuse to turn off the last one when the group must
    // keep one on.
    t->mIsOn = false;
    t->showGraphic();
    if (notify) t->mOnValueChanged.invoke(false);
  }
}

}  // namespace gs

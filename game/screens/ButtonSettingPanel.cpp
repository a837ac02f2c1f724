/*
 * Lets the player drag and resize the fight buttons and keeps the result. The built layout is
 * recorded in awake, onEnable lays the stored rectangles over it, and dragging, scaling and reset
 * change the live rectangles only. Closing the panel writes them to the preferences, so a reset
 * lasts only after that.
 */
#include "game/screens/ButtonSettingPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIManager.h"

namespace {
gs::RectTransform* rectOf(gs::Transform* t) { return t ? t->gameObject().getComponent<gs::RectTransform>() : nullptr; }
}  // namespace

std::vector<gs::RectTransform*> ButtonSettingPanel::buttons() const {
  std::vector<gs::RectTransform*> out;
  if (gs::Transform* group = transform().find("BtnGroup"))
    for (gs::Transform* child : group->children())
      if (auto* r = rectOf(child)) out.push_back(r);
  return out;
}

void ButtonSettingPanel::awake() {
  // Must happen before onEnable applies the stored rectangles, or reset would return to those.
  // Entries follow the order of buttons(), by which reset pairs them.
  for (gs::RectTransform* r : buttons()) btnOriginPos.emplace_back(*r);
}

void ButtonSettingPanel::onEnable() {
  auto& prefs = engine().system<gs::PlayerPrefs>();
  IBtnsize = prefs.getInt("IBtnSize", 2);
  for (gs::RectTransform* r : buttons()) {
    auto stored = BtnRectTransformData::load(prefs, r->gameObject()->name());
    if (!stored) continue;
    stored->SetRecttransform(*r);
    if (auto* triangle = rectOf(r->transform().find("triangle"))) stored->SetChildsize(*triangle);
  }
}

void ButtonSettingPanel::onButtonClick(const std::string& name) {
  if (name == "setscale") setScale();
  else if (name == "reset") reset();
  else if (name == "close") {
    store();
    if (UIManager* ui = UIManager::Instance()) ui->Pop();
  }
}

void ButtonSettingPanel::setScale() {
  float side = kSmallest;
  // IBtnsize is the step the next press uses: at 1, below kSteps, the side becomes kSmallest +
  // kStep and the counter 2. Once it reaches kSteps, the press wraps to kSmallest and the counter
  // restarts at 1.
  if (IBtnsize < kSteps) {
    side = IBtnsize * kStep + kSmallest;
    ++IBtnsize;
  } else {
    IBtnsize = 1;
  }
  for (gs::RectTransform* r : buttons()) {
    r->setSizeDelta({side, side});
    if (auto* icon = rectOf(r->transform().child(2))) icon->setSizeDelta({side, side});
  }
}

void ButtonSettingPanel::reset() {
  const std::vector<gs::RectTransform*> all = buttons();
  for (size_t i = 0; i < all.size() && i < btnOriginPos.size(); ++i) {
    btnOriginPos[i].SetRecttransform(*all[i]);
    if (auto* triangle = rectOf(all[i]->transform().find("triangle"))) btnOriginPos[i].SetChildsize(*triangle);
  }
}

void ButtonSettingPanel::store() {
  auto& prefs = engine().system<gs::PlayerPrefs>();
  for (gs::RectTransform* r : buttons()) prefs.setString(r->gameObject()->name(), BtnRectTransformData(*r).toJson());
}

void btnMove::onDrag(gs::PointerEventData& e) {
  auto* rect = gameObject()->getComponent<gs::RectTransform>();
  gs::Transform* parent = transform().parent();
  if (!rect || !parent) return;
  // The pointer's movement in the parent's units (reference pixels, whatever the window's size).
  const gs::Vec2 now = parent->inverseTransformPoint(e.position);
  // Converting both points and subtracting cancels the parent's offset but keeps its scale: at
  // scale 0.5, a 10-pixel drag moves the button 20 units.
  const gs::Vec2 before = parent->inverseTransformPoint(e.position - e.delta);
  rect->setAnchoredPosition(rect->anchoredPosition() + (now - before));
}

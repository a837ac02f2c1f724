/*
 * Answers what is on screen and where it can be touched, by walking the live UI tree from the
 * UIManager's object. Paths start below that object, which is why the panel paths begin with a
 * layer's name. Questions about position first bring the layout up to date, at most once per
 * frame, and a button counts as pressable only if a touch at its centre would really reach it.
 */
#include "game/bot/BotUi.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/ui/UIManager.h"

namespace {
gs::Transform* uiRoot() {
  UIManager* ui = UIManager::Instance();
  return ui && ui->gameObject() ? &ui->gameObject()->transform() : nullptr;
}

// Searches from the last child back, since later siblings draw over earlier ones; hidden and
// destroyed panels are passed over. Empty when nothing is showing.
std::string lastPanelName(gs::GameObject* layer) {
  if (!layer) return {};
  for (int i = layer->transform().childCount() - 1; i >= 0; --i) {
    gs::GameObject& child = layer->transform().child(i)->gameObject();
    if (!child.isDestroyed() && child.activeInHierarchy()) return child.name();
  }
  return {};
}
}  // namespace

void BotUi::layOut() const {
  const long long frame = mEngine.time().frameCount();
  // Many queries in one frame share a single layout pass; changes made to the UI after it are
  // picked up on the next frame.
  if (frame == mLaidOutFrame) return;
  mLaidOutFrame = frame;
  mEngine.system<gs::UISystem>().prepare();
}

std::string BotUi::basePanel() const {
  UIManager* ui = UIManager::Instance();
  return ui ? lastPanelName(ui->baseLayer()) : std::string();
}

int BotUi::dialogCount() const {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->getUICount() : 0;
}

std::string BotUi::topPanel() const {
  UIManager* ui = UIManager::Instance();
  if (!ui) return {};
  std::string dialog = lastPanelName(ui->dialogLayer());
  // An open dialog wins over the base layer, which is read only when no dialog is showing.
  return dialog.empty() ? basePanel() : dialog;
}

std::string BotUi::topPanelPath() const {
  UIManager* ui = UIManager::Instance();
  if (!ui) return {};
  std::string dialog = lastPanelName(ui->dialogLayer());
  if (!dialog.empty() && ui->dialogLayer()) return ui->dialogLayer()->name() + "/" + dialog;
  std::string base = basePanel();
  return base.empty() || !ui->baseLayer() ? std::string() : ui->baseLayer()->name() + "/" + base;
}

gs::Transform* BotUi::find(const std::string& path) const {
  gs::Transform* root = uiRoot();
  return root ? root->find(path) : nullptr;
}

bool BotUi::shown(const std::string& path) const {
  gs::Transform* t = find(path);
  return t && !t->gameObject().isDestroyed() && t->gameObject().activeInHierarchy();
}

// Does not ask whether the object is visible or on screen, so a list item scrolled out of view can
// still be measured and scrolled towards.
std::optional<gs::Rect> BotUi::rectOf(const std::string& path) const {
  gs::Transform* t = find(path);
  auto* rect = t ? t->gameObject().getComponent<gs::RectTransform>() : nullptr;
  if (!rect) return std::nullopt;
  layOut();
  return rect->worldRect();
}

std::optional<gs::Vec2> BotUi::pressable(const std::string& path) const {
  gs::Transform* t = find(path);
  if (!t || t->gameObject().isDestroyed() || !t->gameObject().activeInHierarchy()) return std::nullopt;
  // Only a Button that is switched off is refused; an object without a Button may still pass.
  if (auto* button = t->gameObject().getComponent<gs::Button>(); button && !button->interactable()) return std::nullopt;
  auto* rect = t->gameObject().getComponent<gs::RectTransform>();
  if (!rect) return std::nullopt;
  // Has to come before the rectangle and the raycast are read, or both could use last frame's
  // positions.
  layOut();
  const gs::Vec2 at = rect->worldRect().center();
  if (at.x < 0 || at.y < 0 || at.x > mEngine.screenWidth() || at.y > mEngine.screenHeight()) return std::nullopt;
  const auto hits = mEngine.system<gs::UISystem>().raycastAll(at);
  if (hits.empty() || !hits.front().gameObject) return std::nullopt;
  // The topmost widget there must be the button or lie inside it (its label, its icon).
  for (gs::Transform* n = &hits.front().gameObject->transform(); n; n = n->parent())
    if (n == t) return at;
  return std::nullopt;
}

std::vector<std::string> BotUi::pressableButtons(const std::string& panelPath) const {
  std::vector<std::string> out;
  gs::Transform* panel = find(panelPath);
  if (!panel) return out;
  // Depth first, a parent before its children, and a hidden object cuts off its whole subtree. The
  // order matters to callers that take the first entry.
  std::function<void(gs::Transform&, const std::string&)> walk = [&](gs::Transform& t, const std::string& path) {
    if (!t.gameObject().activeInHierarchy()) return;
    if (t.gameObject().getComponent<gs::Button>() && pressable(path)) out.push_back(path);
    for (gs::Transform* child : t.children()) walk(*child, path + "/" + child->gameObject().name());
  };
  walk(*panel, panelPath);
  return out;
}

// True only for a point on screen with no widget under it, so a touch there goes to the play field
// and not to the HUD.
bool BotUi::fieldFree(gs::Vec2 screen) const {
  if (screen.x < 0 || screen.y < 0 || screen.x > mEngine.screenWidth() || screen.y > mEngine.screenHeight()) return false;
  layOut();
  return !mEngine.system<gs::UISystem>().hitsAnything(screen);
}

/*
 * Opens and closes panels by keeping the children of two layers in order; no separate stack is
 * stored. Show looks up the panel's row, builds it under its layer, hands it the payload and emits
 * UIOpen. Pop and Clear both end in close, which detaches, destroys and emits UIClose. setLayers
 * must run before Show can open anything.
 */
#include "game/ui/UIManager.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/template/Panel.h"
#include "game/core/EventManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIConfig.h"

namespace {

std::string lastSegment(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void announce(Constant::EventEnum id, const std::string& name) {
  EventManager::Instance().Emit(id, gs::Value::List{gs::Value(name)});
}

}  // namespace

UIManager::UIManager() {
  UIConfig::init();
  // The first manager keeps the shared pointer; a later one leaves it alone, here and when it goes
  // away.
  if (!_instance) _instance = this;
}

UIManager::~UIManager() {
  if (_instance == this) _instance = nullptr;
}

void UIManager::onDestroy() {
  if (_instance == this) _instance = nullptr;
}

void UIManager::start() { gameObject()->manager().dontDestroyOnLoad(gameObject()); }

void UIManager::setLayers(gs::GameObject* baseLayer, gs::GameObject* dialogLayer, gs::GameObject* mask) {
  mBaseLayer = baseLayer;
  mDialogLayer = dialogLayer;
  mMask = mask;
  if (mask) mask->setActive(false);
}

UIBase* UIManager::Show(UIENum id, const gs::Value::List& ps) {
  auto param = UIConfig::getParam(id);
  if (!param) return nullptr;
  gs::GameObject* parent = param->layer == UILayer::Dialog ? mDialogLayer.get() : mBaseLayer.get();
  if (!parent) return nullptr;
  // Clearing comes before the duplicate check, so showing an open base panel again rebuilds it,
  // whereas an open dialog is refused.
  if (param->layer == UILayer::Layer0) Clear();

  const std::string name = lastSegment(param->path);
  for (gs::Transform* child : parent->transform().children()) {
    if (child->gameObject().name() == name && !child->gameObject().isDestroyed()) {
      gs::Log::warning("UIMamager show UI is already showing: " + param->path);
      return nullptr;
    }
  }

  std::string error;
  gs::GameObject* panel = gs::Panel::instantiate(engine(), param->path, parent->transform(), &error);
  if (!panel) return nullptr;  // the reader has logged why
  panel->setName(name);
  UIBase* ui = panel->getComponent<UIBase>();
  // The payload goes in before UIOpen is emitted, so listeners meet a panel that already has it.
  if (ui) ui->Show(ps);
  if (param->layer == UILayer::Dialog) SetMask();
  announce(Constant::EventEnum::UIOpen, name);
  return ui;
}

void UIManager::Pop() {
  gs::GameObject* layer = mDialogLayer.get();
  if (!layer) return;
  if (getUICount() > 0) {
    // The last child is the topmost dialog because SetMask keeps the mask below it.
    gs::GameObject& top = layer->transform().children().back()->gameObject();
    if (UIBase* ui = top.getComponent<UIBase>()) ui->Hide();
    close(&top);
  }
  SetMask();
}

int UIManager::getUICount() const {
  gs::GameObject* layer = mDialogLayer.get();
  if (!layer) return 0;
  int n = 0;
  for (gs::Transform* child : layer->transform().children())
    if (child->gameObject().getComponent<UIBase>()) ++n;
  return n;
}

UIBase* UIManager::find(UIENum id) const {
  const std::string name = UIENumName(id);
  for (gs::GameObject* layer : {mBaseLayer.get(), mDialogLayer.get()}) {
    if (!layer) continue;
    for (gs::Transform* child : layer->transform().children())
      if (child->gameObject().name() == name) return child->gameObject().getComponent<UIBase>();
  }
  return nullptr;
}

void UIManager::Clear() {
  gs::GameObject* mask = mMask.get();
  if (gs::GameObject* dialogs = mDialogLayer.get()) {
    if (mask) {
      mask->transform().setSiblingIndex(0);
      mask->setActive(false);
    }
    // close detaches each panel and so changes the child list; the loop needs this copy.
    std::vector<gs::GameObject*> open;
    for (gs::Transform* child : dialogs->transform().children())
      if (&child->gameObject() != mask) open.push_back(&child->gameObject());
    for (gs::GameObject* panel : open) close(panel);
  }
  if (gs::GameObject* base = mBaseLayer.get()) {
    std::vector<gs::GameObject*> open;
    for (gs::Transform* child : base->transform().children()) open.push_back(&child->gameObject());
    for (gs::GameObject* panel : open) close(panel);
  }
}

void UIManager::SetMask() {
  gs::GameObject* mask = mMask.get();
  gs::GameObject* layer = mDialogLayer.get();
  if (!mask || !layer) return;
  const int count = layer->transform().childCount();
  // The mask counts as a child. With the mask and one dialog, count is 2 and the mask goes to
  // index 0; with two dialogs, count is 3 and it goes to 1, between them.
  if (count > 1) {
    mask->setActive(true);
    mask->transform().setSiblingIndex(count - 2);
  } else {
    mask->setActive(false);
  }
}

void UIManager::close(gs::GameObject* panel) {
  // The name is copied first because the event goes out after the panel is given up.
  const std::string name = panel->name();
  // Detaching at once keeps the panel out of the child count that SetMask reads right after Pop
  // closes it.
  panel->transform().setParent(nullptr, false);
  gs::destroy(panel);
  announce(Constant::EventEnum::UIClose, name);
}

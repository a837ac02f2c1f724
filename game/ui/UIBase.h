#pragma once
// The base of every panel: a component on the panel's root. Buttons in the panel file bind to
// "onButtonClick" with a fixed name ("close") or to "onButtonClick2" with an object.
#include "engine/core/Component.h"
#include "engine/core/Value.h"

class UIBase : public gs::Component {
 public:
  UIBase();

  // The panel was instantiated; `ps` is the payload of UIManager::Show (empty where none).
  virtual void Show(const gs::Value::List& ps) { (void)ps; }
  // The panel is about to be closed by UIManager::Pop.
  virtual void Hide() {}
  virtual void onButtonClick(const std::string& name) { (void)name; }
  virtual void onButtonClick2(gs::GameObject* param) { (void)param; }
};

#include "game/ui/UIBase.h"

#include "engine/core/GameObject.h"

UIBase::UIBase() {
  // Declared here, before the panel is built, so the file's bindings find them.
  onMessage("onButtonClick", [this](const gs::Value& v) { onButtonClick(v.asString()); });
  onMessage("onButtonClick2", [this](const gs::Value& v) { onButtonClick2(v.asObject()); });
}

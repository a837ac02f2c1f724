#pragma once
// Panels are templates whose nodes carry widgets: the same file format, reader and registry of
// component types (engine/template). These names stay for the screens that speak of panels.
//
//   GameObject* home = Panel::instantiate(engine, "prefabs/ui/panel/Home", baseLayer);
#include "engine/template/ComponentTypes.h"
#include "engine/template/Template.h"

namespace gs {

using Panel = Template;
using UIComponentTypes = ComponentTypes;

}  // namespace gs

#pragma once
// Registers the screens' panel components by the type names the panel files use.
namespace gs {
class Engine;
}

namespace ScreenTypes {
void registerAll(gs::Engine& engine);
}

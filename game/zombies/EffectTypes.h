#pragma once
// The gore pieces' component types as the effect templates name them: "Meat", "Meat2", "Particle".
namespace gs {
class Engine;
}

namespace EffectTypes {
void registerAll(gs::Engine& engine);
}

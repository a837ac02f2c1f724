#pragma once
// Builds one object tree from a template resource (a map, a zombie figure) under `parent`;
// null, with the reason logged, when the file cannot be built.
#include <string>

namespace gs {
class Engine;
class GameObject;
class Transform;
}  // namespace gs

namespace FightTemplates {
gs::GameObject* instantiate(gs::Engine& engine, const std::string& path, gs::Transform& parent);
}

/*
 * Keeps a scene's root list searchable by path, and hands object creation to the scene manager.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace gs {

Scene::Scene(Engine& engine, int buildIndex, std::string name)
    : mEngine(engine), mBuildIndex(buildIndex), mName(std::move(name)), mSystems(*this, &engine.systemListStale()) {}

Scene::~Scene() { mSystems.clear(); }

GameObject* Scene::createObject(const std::string& name, Transform* parent) {
  return mEngine.scenes().createObject(*this, name, parent);
}

GameObject* Scene::find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (Transform* r : mRoots) {
    if (r->gameObject().name() != first || r->gameObject().isDestroyed()) continue;
    if (slash == std::string::npos) return &r->gameObject();
    // A matching root without the rest of the path does not end the search: with two roots named
    // Canvas, "Canvas/Home" may be found under the second.
    if (Transform* t = r->find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

}  // namespace gs

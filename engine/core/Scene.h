#pragma once
// One loaded scene: its root objects in order and its own systems (a physics world, say).
// The objects themselves are owned by the scene manager.
#include <string>
#include <vector>

#include "engine/core/System.h"

namespace gs {

class Engine;
class GameObject;
class Transform;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return mEngine; }
  int buildIndex() const { return mBuildIndex; }
  const std::string& name() const { return mName; }

  GameObject* createObject(const std::string& name, Transform* parent = nullptr);
  const std::vector<Transform*>& roots() const { return mRoots; }
  // A root object by name, or a path below it ("Canvas/Home/close").
  GameObject* find(const std::string& path) const;

  template <class T>
  T& system() { return mSystems.get<T>(); }
  template <class T>
  T* findSystem() const { return mSystems.find<T>(); }
  const SystemSet<Scene>& systems() const { return mSystems; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;

  Engine& mEngine;
  int mBuildIndex;
  std::string mName;
  std::vector<Transform*> mRoots;
  SystemSet<Scene> mSystems;
};

}  // namespace gs

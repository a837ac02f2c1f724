#pragma once
// A pool of switched-off copies of one template: taken, used, given back. Given back beyond its
// maximum, an object is destroyed instead.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace gs {
class Engine;
class GameObject;
class Transform;
class Template;
}  // namespace gs

class ObjectPool {
 public:
  // Builds `initialSize` copies under `holder`, switched off.
  ObjectPool(gs::Engine& engine, std::shared_ptr<const gs::Template> prefab, int initialSize, int maxSize,
             gs::Transform& holder);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A free copy switched on at the template's scale, or a new one when none is free; null when the
  // template cannot be built.
  gs::GameObject* GetObject();
  void RecycleObject(gs::GameObject* go);
  // The copies waiting in the pool.
  std::vector<gs::GameObject*> GetAllObjects() const;
  // Sets the rigid-body mass of the copies waiting in the pool (those in use keep theirs).
  void changeBulletObject(float mass);
  // Copies this pool has built so far (a fight that is warm builds no more).
  int created() const { return mCreated; }
  int maxSize() const { return _maxSize; }

 private:
  gs::GameObject* create();

  std::shared_ptr<const gs::Template> _prefab;
  int _initialSize, _maxSize;
  gs::Ref<gs::GameObject> mHolder;
  std::vector<gs::Ref<gs::GameObject>> _objectPool;
  int mCreated = 0;
  gs::Vec2 mBuiltScale{1, 1};  // the root's scale in the template
};

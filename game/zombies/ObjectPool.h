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
  // What the fight takes: a waiting copy, a new one while the pool holds fewer than its maximum,
  // or else the copy lent out longest ago, taken back. A busy fight keeps at most `maxSize` copies
  // of a template and, once warm, builds none per hit (a chunk lying on the floor for its full
  // time gives way to a fresh one).
  gs::GameObject* Take();
  void RecycleObject(gs::GameObject* go);
  // The lease of a copy in use (0 when waiting): a timed give-back names it, so a copy taken back
  // and lent again is not given back by the first borrower's timer.
  unsigned leaseOf(const gs::GameObject* go) const;
  void RecycleObject(gs::GameObject* go, unsigned lease);
  // The copies waiting in the pool.
  std::vector<gs::GameObject*> GetAllObjects() const;
  // Sets the rigid-body mass of the copies waiting in the pool (those in use keep theirs).
  void changeBulletObject(float mass);
  // Copies this pool has built so far (a fight that is warm builds no more).
  int created() const { return mCreated; }
  int maxSize() const { return _maxSize; }

 private:
  gs::GameObject* create();
  gs::GameObject* lend(gs::GameObject* go);
  int liveCopies() const;

  struct Lent {
    gs::Ref<gs::GameObject> go;
    unsigned lease;
  };

  std::shared_ptr<const gs::Template> _prefab;
  int _initialSize, _maxSize;
  gs::Ref<gs::GameObject> mHolder;
  std::vector<gs::Ref<gs::GameObject>> _objectPool;
  std::vector<Lent> mLent;  // oldest first
  unsigned mLastLease = 0;
  int mCreated = 0;
  gs::Vec2 mBuiltScale{1, 1};  // the root's scale in the template
};

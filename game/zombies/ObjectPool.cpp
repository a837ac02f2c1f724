#include "game/zombies/ObjectPool.h"

#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/template/Template.h"

ObjectPool::ObjectPool(gs::Engine&, std::shared_ptr<const gs::Template> prefab, int initialSize, int maxSize,
                       gs::Transform& holder)
    : _prefab(std::move(prefab)), _initialSize(initialSize), _maxSize(maxSize), mHolder(&holder.gameObject()) {
  for (int i = 0; i < _initialSize; ++i) {
    gs::GameObject* go = create();
    if (!go) break;
    RecycleObject(go);
  }
}

ObjectPool::~ObjectPool() = default;

gs::GameObject* ObjectPool::create() {
  gs::GameObject* holder = mHolder.get();
  if (!_prefab || !holder) return nullptr;
  std::string error;
  gs::InstancePlacement built;
  built.activate = false;  // a waiting copy wakes when it is first taken
  gs::GameObject* go = _prefab->instantiate(*holder->scene(), &holder->transform(), built, &error);
  if (!go) {
    gs::Log::error("ObjectPool: " + error);
    return nullptr;
  }
  if (mCreated++ == 0) mBuiltScale = go->transform().localScale();
  return go;
}

gs::GameObject* ObjectPool::GetObject() {
  gs::GameObject* go = nullptr;
  while (!go && !_objectPool.empty()) {
    go = _objectPool.back().get();  // one destroyed with the scene while waiting is skipped
    _objectPool.pop_back();
  }
  if (!go) go = create();
  return lend(go);
}

gs::GameObject* ObjectPool::Take() {
  gs::GameObject* go = nullptr;
  while (!go && !_objectPool.empty()) {
    go = _objectPool.back().get();
    _objectPool.pop_back();
  }
  if (!go && liveCopies() < _maxSize) go = create();
  while (!go && !mLent.empty()) {
    go = mLent.front().go.get();
    mLent.erase(mLent.begin());
    // Switched off and on again, so it starts over as a fresh copy does.
    if (go) go->setActive(false);
  }
  if (!go) go = create();  // only when every copy went down with what it was lent to
  return lend(go);
}

gs::GameObject* ObjectPool::lend(gs::GameObject* go) {
  if (!go) return nullptr;
  mLent.push_back({gs::Ref<gs::GameObject>(go), ++mLastLease});
  go->transform().setLocalScale(mBuiltScale);
  go->setActive(true);
  return go;
}

int ObjectPool::liveCopies() const {
  int n = 0;
  for (const gs::Ref<gs::GameObject>& waiting : _objectPool) n += waiting ? 1 : 0;
  for (const Lent& l : mLent) n += l.go ? 1 : 0;
  return n;
}

unsigned ObjectPool::leaseOf(const gs::GameObject* go) const {
  for (const Lent& l : mLent)
    if (l.go.get() == go) return l.lease;
  return 0;
}

void ObjectPool::RecycleObject(gs::GameObject* go, unsigned lease) {
  if (go && lease != 0 && leaseOf(go) == lease) RecycleObject(go);
}

void ObjectPool::RecycleObject(gs::GameObject* go) {
  if (!go || go->isDestroyed()) return;
  for (size_t i = 0; i < mLent.size(); ++i)
    if (mLent[i].go.get() == go) {
      mLent.erase(mLent.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  // Copies lent to parents that died are forgotten.
  for (size_t i = mLent.size(); i-- > 0;)
    if (!mLent[i].go) mLent.erase(mLent.begin() + static_cast<std::ptrdiff_t>(i));
  for (const gs::Ref<gs::GameObject>& waiting : _objectPool)
    if (waiting.get() == go) return;  // given back twice
  go->setActive(false);
  if (static_cast<int>(_objectPool.size()) >= _maxSize) {
    gs::destroy(go);
    return;
  }
  // A copy lent to another parent comes home, so it dies with the pool's holder.
  if (gs::GameObject* holder = mHolder.get(); holder && go->transform().parent() != &holder->transform())
    go->transform().setParent(&holder->transform(), false);
  _objectPool.emplace_back(go);
}

std::vector<gs::GameObject*> ObjectPool::GetAllObjects() const {
  std::vector<gs::GameObject*> out;
  out.reserve(_objectPool.size());
  for (const gs::Ref<gs::GameObject>& waiting : _objectPool)
    if (gs::GameObject* go = waiting.get()) out.push_back(go);
  return out;
}

void ObjectPool::changeBulletObject(float mass) {
  if (mass <= 0) return;  // a gun row without a mass leaves the bodies as they are
  for (gs::GameObject* go : GetAllObjects())
    if (auto* body = go->getComponent<gs::Rigidbody2D>()) body->setMass(mass);
}

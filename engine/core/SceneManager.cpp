/*
 * Runs the life of objects and components from creation to freeing. New ones are appended to flat
 * lists and keep their own index into them; destruction nulls the slots, so the other indices stay
 * valid until compact closes the gaps and rewrites them. The timed list differs: it is erased from
 * directly, and the running pass's cursor is adjusted. endOfFrame closes the frame by destroying
 * what is due, then doing a requested load, then compacting.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace gs {

SceneManager::SceneManager(Engine& engine)
    : mEngine(engine),
      mActive(std::make_unique<Scene>(engine, -1, "Untitled")),
      mPersistent(std::make_unique<Scene>(engine, -1, "DontDestroyOnLoad")) {}

// Done in the destructor's body, while the lists and both scenes still exist for onDisable and
// onDestroy to use.
SceneManager::~SceneManager() { destroyAll(); }

void SceneManager::registerScene(int buildIndex, std::string name, Builder builder) {
  mBuilders[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::loadScene(int buildIndex) { mPendingLoad = buildIndex; }

void SceneManager::loadSceneNow(int buildIndex) {
  // Drops an earlier request, which endOfFrame would otherwise load over this scene.
  mPendingLoad = -1;
  doLoad(buildIndex);
}

std::vector<Scene*> SceneManager::loadedScenes() const { return {mPersistent.get(), mActive.get()}; }

// Moves the whole tree, since scenes list only roots: marking a child takes its root and all its
// siblings along.
void SceneManager::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Transform* root = object->transform().root();
  GameObject& r = root->gameObject();
  if (r.mScene == mPersistent.get()) return;
  auto& roots = r.mScene->mRoots;
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
  mPersistent->mRoots.push_back(root);
  r.moveToScene(mPersistent.get());
}

int SceneManager::addSceneLoadedListener(std::function<void(Scene&)> fn) {
  int id = mNextListenerId++;
  mLoadedListeners.emplace_back(id, std::move(fn));
  return id;
}

void SceneManager::removeSceneLoadedListener(int id) {
  mLoadedListeners.erase(std::remove_if(mLoadedListeners.begin(), mLoadedListeners.end(),
                                        [id](const auto& p) { return p.first == id; }),
                         mLoadedListeners.end());
}

GameObject* SceneManager::createObject(Scene& scene, const std::string& name, Transform* parent) {
  // A parent decides the scene, whatever scene was passed, so a tree never starts out split
  // between two scenes.
  Scene& home = parent ? *parent->gameObject().scene() : scene;
  auto obj = std::make_unique<GameObject>(*this, home, name);
  GameObject* raw = obj.get();
  raw->mIndex = mObjects.size();
  mObjects.push_back(std::move(obj));
  if (parent) {
    raw->mTransform.mParent = parent;
    parent->mChildren.push_back(&raw->mTransform);
    raw->mActiveInHierarchy = parent->gameObject().mActiveInHierarchy;
  } else {
    home.mRoots.push_back(&raw->mTransform);
  }
  return raw;
}

void SceneManager::registerComponent(Component* c) {
  c->mRegistryIndex = mComponents.size();
  mComponents.push_back(c);
  // typeid must see the finished object: called from a base constructor it would give the base
  // type, and unrelated types would share one record. A type met for the first time gets a zero
  // record, which puts it in all three passes.
  c->mTypeHooks = &mTypeHooks[std::type_index(typeid(*c))];
  for (int p = 0; p < Component::kPassCount; ++p) {
    if (leavesPass(*c, p)) continue;
    c->mPassSlot[p] = static_cast<uint32_t>(mPasses[p].size());
    mPasses[p].push_back({c, c->mAsleep});
  }
  if (c->hasTimedWork()) addTimedWork(c);
}

// Slots are nulled rather than erased because a pass may be walking the list and other components
// hold indices into it. Each slot is first checked to still hold this component, so a stale index
// cannot wipe another's entry.
void SceneManager::unregisterComponent(Component* c) {
  if (c->mRegistryIndex < mComponents.size() && mComponents[c->mRegistryIndex] == c) {
    mComponents[c->mRegistryIndex] = nullptr;
    mNeedsCompact = true;
  }
  for (int p = 0; p < Component::kPassCount; ++p) {
    uint32_t slot = c->mPassSlot[p];
    if (slot < mPasses[p].size() && mPasses[p][slot].component == c) mPasses[p][slot].component = nullptr;
    c->mPassSlot[p] = Component::kNoSlot;
  }
  if (c->mInTimedList) {
    c->mInTimedList = false;
    auto it = std::find(mTimed.begin(), mTimed.end(), c);
    if (it != mTimed.end()) {
      size_t at = static_cast<size_t>(it - mTimed.begin());
      mTimed.erase(it);
      // Erasing before the cursor moves the current entry back by one: with the cursor at 5 and
      // slot 2 erased, it now stands at 4. Erasing at the cursor needs no change, as the successor
      // moves into that place.
      if (mInTimedPass && at < mTimedCursor) --mTimedCursor;
    }
  }
}

void SceneManager::passesChanged(Component& c) {
  for (int p = 0; p < Component::kPassCount; ++p) {
    uint32_t slot = c.mPassSlot[p];
    if (slot < mPasses[p].size() && mPasses[p][slot].component == &c) mPasses[p][slot].asleep = c.mAsleep;
  }
}

// A type that leaves update alone but has its own start stays in the update list until mStarted is
// set, and then leaves. The late pass needs no such wait, because starts run only in the fixed and
// update passes.
bool SceneManager::leavesPass(const Component& c, int pass) {
  const uint8_t base = c.mTypeHooks ? *c.mTypeHooks : 0;
  if (pass == Component::kLatePass) return base & Component::kBaseLate;
  const uint8_t hook = pass == Component::kFixedPass ? Component::kBaseFixed : Component::kBaseUpdate;
  if (!(base & hook)) return false;
  // Until it has started, a component stays where its start runs, unless neither its start
  // nor a late update (which waits for the start) would do anything.
  const uint8_t noStartNeeded = Component::kBaseStart | Component::kBaseLate;
  return c.mStarted || (base & noStartNeeded) == noStartNeeded;
}

// Needs mRegistryIndex to be set already, since it decides the place in the list.
void SceneManager::addTimedWork(Component* c) {
  if (c->mInTimedList) return;
  c->mInTimedList = true;
  // Kept in registration order, as the timed pass walks it.
  auto at = std::upper_bound(mTimed.begin(), mTimed.end(), c->mRegistryIndex,
                             [](size_t index, const Component* o) { return index < o->mRegistryIndex; });
  size_t pos = static_cast<size_t>(at - mTimed.begin());
  mTimed.insert(at, c);
  // Inserting at or before the cursor pushes the current entry on by one: with the cursor at 3 and
  // an insertion at 1, it now stands at 4. Without this step the current component would be
  // visited twice.
  if (mInTimedPass && pos <= mTimedCursor) ++mTimedCursor;
}

void SceneManager::destroy(GameObject* object, float delay) {
  if (!object || object->mTearingDown) return;
  // A delayed object is not marked yet; it counts as queued only when it is to go at the end of
  // this frame.
  if (delay <= 0) object->mDestroyQueued = true;
  mDestroyQueue.push_back({Ref<GameObject>(object), {}, delay});
}

void SceneManager::destroy(Component* component) {
  if (!component || component->mDestroyed) return;
  component->mDestroyQueued = true;
  mDestroyQueue.push_back({{}, Ref<Component>(component), 0});
}

void SceneManager::destroyImmediate(GameObject* object) { destroyObjectNow(object); }
void SceneManager::destroyImmediate(Component* component) { destroyComponentNow(component); }

void SceneManager::destroyObjectNow(GameObject* object) {
  if (!object || object->mTearingDown) return;
  // Gathered level by level, parents before children, so walking the list backwards later frees
  // children first. The list grows while it is walked, hence the index.
  std::vector<GameObject*> subtree{object};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->mTransform.children()) subtree.push_back(&c->gameObject());
  // The whole subtree is marked before any callback runs, so a destroy call from onDisable or
  // onDestroy on any of these objects returns at once instead of tearing it down twice.
  for (GameObject* o : subtree) {
    o->mTearingDown = true;
    o->mDestroyQueued = true;
  }
  // onDisable over the whole subtree first, then onDestroy, as the classic engines do.
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->mComponents.size(); ++i) o->mComponents[i]->runDisable();
  // The size is read again at each turn, so a component added by a callback is reached too. The
  // list cannot shrink through destroyComponentNow, which refuses an owner being torn down.
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->mComponents.size(); ++i) o->mComponents[i]->runDestroy();
  // Children go first, each leaving its parent's list before it is freed.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    for (const auto& c : o->mComponents) unregisterComponent(c.get());
    o->mTransform.detachFromParent();
    for (Transform* c : o->mTransform.mChildren) c->mParent = nullptr;
    o->mTransform.mChildren.clear();
    size_t idx = o->mIndex;
    std::unique_ptr<GameObject> owned;
    // The slot is emptied before the object is freed, so allObjects and objectCount already pass
    // over it while its destructor runs.
    if (idx < mObjects.size() && mObjects[idx].get() == o) owned = std::move(mObjects[idx]);
    mNeedsCompact = true;
    owned.reset();
  }
}

void SceneManager::destroyComponentNow(Component* component) {
  if (!component) return;
  GameObject* owner = component->mGameObject;
  // Components of an object being torn down are left to destroyObjectNow, which is walking their
  // list.
  if (!owner || owner->mTearingDown) return;
  component->runDestroy();
  unregisterComponent(component);
  auto& list = owner->mComponents;
  // Searched only now, because runDestroy may have changed the list and made an earlier iterator
  // invalid.
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == component) {
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      owned.reset();
      break;
    }
}

std::vector<GameObject*> SceneManager::allObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : mObjects)
    if (o) out.push_back(o.get());
  return out;
}

size_t SceneManager::objectCount() const {
  size_t n = 0;
  for (const auto& o : mObjects)
    if (o) ++n;
  return n;
}

template <class Fn>
void SceneManager::runPass(int pass, Fn&& fn) {
  static_assert(Component::kPassCount == 3, "one list per pass");
  std::vector<PassEntry>& list = mPasses[pass];
  // Components added during the pass wait for the next frame; removed ones leave null entries.
  size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    Component* c = list[i].component;
    if (!c || list[i].asleep) continue;
    // What a type overrides is learnt by running it, so entries leave late: the first base update
    // marks the type, and the next frame's visit drops the component.
    if (leavesPass(*c, pass)) {
      list[i].component = nullptr;
      c->mPassSlot[pass] = Component::kNoSlot;
      mNeedsCompact = true;
      continue;
    }
    // These keep their slot, since they may be awake and enabled by the next pass.
    if (c->mDestroyed || !c->mAwoken || !c->mEnabled) continue;
    if (!c->mGameObject->activeInHierarchy()) continue;
    fn(c, list, i);
  }
}

void SceneManager::runFixedUpdate() {
  runPass(Component::kFixedPass, [](Component* c, const std::vector<PassEntry>& list, size_t i) {
    c->runStartIfNeeded();
    // The start may have destroyed or disabled the component. The slot is compared first, as that
    // does not touch the component, which may be freed by now.
    if (list[i].component == c && c->isActiveAndEnabled()) c->runFixedUpdate();
  });
}

void SceneManager::runUpdate() {
  runPass(Component::kUpdatePass, [](Component* c, const std::vector<PassEntry>& list, size_t i) {
    c->runStartIfNeeded();
    if (list[i].component == c && c->isActiveAndEnabled()) c->runUpdate();
  });
}

void SceneManager::runLateUpdate() {
  runPass(Component::kLatePass, [](Component* c, const std::vector<PassEntry>&, size_t) {
    // No start is run here: a component added during update lies beyond that pass's bound, so its
    // first late update comes a frame later.
    if (c->mStarted) c->runLateUpdate();
  });
}

void SceneManager::runTimedWork(const RoutineClock& clock) {
  // Components registered during the pass wait for the next one; the list is in registration
  // order, so they all come at its end. Entries come and go during the pass: the cursor is
  // moved with them.
  const size_t bound = mComponents.size();
  mInTimedPass = true;
  mTimedCursor = 0;
  while (mTimedCursor < mTimed.size()) {
    Component* c = mTimed[mTimedCursor];
    // New components take their index from the size of mComponents: with a bound of 10, the first
    // one registered during the pass gets 10 and ends the walk.
    if (c->mRegistryIndex >= bound) break;
    if (!c->mDestroyed && c->hasTimedWork() && c->mGameObject->activeInHierarchy()) {
      // Timers advance only in the pass that is not fixed; stepping them in the fixed one as well
      // would count the same time twice.
      if (!clock.fixedPass) c->stepTimers(clock.deltaTime);
      // A timer's call may have removed the component, so it is looked for at the cursor before it
      // is used again.
      if (mTimedCursor < mTimed.size() && mTimed[mTimedCursor] == c) c->stepRoutines(clock);
    }
    // Unless it was removed (its successor then stands at the cursor).
    if (mTimedCursor < mTimed.size() && mTimed[mTimedCursor] == c) ++mTimedCursor;
  }
  mInTimedPass = false;
  mTimed.erase(std::remove_if(mTimed.begin(), mTimed.end(),
                              [](Component* c) {
                                if (c->hasTimedWork()) return false;
                                // Clearing the flag lets addTimedWork list the component again
                                // when it gets new work.
                                c->mInTimedList = false;
                                return true;
                              }),
               mTimed.end());
}

void SceneManager::endOfFrame(float deltaTime) {
  // A delay of 0.5 with frames of 0.2 leaves 0.3, then 0.1, then less than zero, so the object
  // goes at the end of the third frame.
  for (auto& p : mDestroyQueue)
    if (p.remaining > 0) p.remaining -= deltaTime;
  // Destruction can queue more (an onDestroy destroying another object): those go this frame too.
  for (int round = 0; round < 8; ++round) {
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& p : mDestroyQueue) (p.remaining <= 0 ? due : later).push_back(std::move(p));
    // The queue is replaced before any callback runs, so destroy can append to it without
    // disturbing the walk over due. What is still queued after eight rounds waits for the next
    // frame.
    mDestroyQueue = std::move(later);
    if (due.empty()) break;
    for (auto& p : due) {
      if (p.component) destroyComponentNow(p.component.get());
      if (p.object) destroyObjectNow(p.object.get());
    }
  }
  if (mPendingLoad >= 0) {
    int index = mPendingLoad;
    // Cleared before loading, so a loadScene call from the builder or a listener survives as a
    // request for the next frame's end.
    mPendingLoad = -1;
    doLoad(index);
  }
  if (mNeedsCompact) compact();
}

// Survivors move down in order and learn their new index: of A, null, C, the last moves to slot 1.
// mTimed needs no sorting afterwards, because the relative order of the registry indices is
// unchanged.
void SceneManager::compact() {
  mNeedsCompact = false;
  size_t w = 0;
  for (size_t r = 0; r < mObjects.size(); ++r) {
    if (!mObjects[r]) continue;
    if (w != r) mObjects[w] = std::move(mObjects[r]);
    mObjects[w]->mIndex = w;
    ++w;
  }
  mObjects.resize(w);
  w = 0;
  for (size_t r = 0; r < mComponents.size(); ++r) {
    if (!mComponents[r]) continue;
    mComponents[w] = mComponents[r];
    mComponents[w]->mRegistryIndex = w;
    ++w;
  }
  mComponents.resize(w);
  for (int p = 0; p < Component::kPassCount; ++p) {
    std::vector<PassEntry>& list = mPasses[p];
    w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r].component) continue;
      list[w] = list[r];
      list[w].component->mPassSlot[p] = static_cast<uint32_t>(w);
      ++w;
    }
    list.resize(w);
  }
}

void SceneManager::doLoad(int buildIndex) {
  auto it = mBuilders.find(buildIndex);
  if (it == mBuilders.end()) {
    Log::error(str("SceneManager.loadScene: no scene is registered at build index ", buildIndex));
    // An unknown index leaves the current scene and its objects as they were.
    return;
  }
  // A copy, since callbacks during the teardown can change mRoots, for instance by creating
  // objects.
  std::vector<Transform*> roots = mActive->mRoots;
  for (Transform* r : roots) {
    Ref<GameObject> ref(&r->gameObject());
    if (ref) destroyObjectNow(ref.get());
  }
  compact();
  // The old scene is freed by this assignment, after its objects, so its systems are still there
  // for their onDestroy.
  mActive = std::make_unique<Scene>(mEngine, buildIndex, it->second.first);
  auto builder = it->second.second;  // a builder may register scenes
  builder(*mActive);
  // Called from a copy, so listeners may add or remove others: one added now waits for the next
  // load, one removed now is still called this time.
  auto listeners = mLoadedListeners;
  for (auto& l : listeners) l.second(*mActive);
}

void SceneManager::destroyAll() {
  mPendingLoad = -1;
  mDestroyQueue.clear();
  for (Scene* s : loadedScenes()) {
    std::vector<Transform*> roots = s->mRoots;
    for (Transform* r : roots) {
      Ref<GameObject> ref(&r->gameObject());
      if (ref) destroyObjectNow(ref.get());
    }
  }
  compact();
}

void destroy(GameObject* object, float delay) {
  if (object) object->manager().destroy(object, delay);
}
void destroy(Component* component) {
  // The manager is reached through the owner, so a component without one is left alone.
  if (component && component->gameObject()) component->gameObject()->manager().destroy(component);
}
void destroyImmediate(GameObject* object) {
  if (object) object->manager().destroyImmediate(object);
}
void destroyImmediate(Component* component) {
  if (component && component->gameObject()) component->gameObject()->manager().destroyImmediate(component);
}

}  // namespace gs

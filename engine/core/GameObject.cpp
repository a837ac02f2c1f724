/*
 * Keeps an object's active state, layer and scene in step with its place in the tree, and delivers
 * messages by name to its components. Activity changes happen in two stages:
 * refreshActiveInHierarchy first corrects the cached flags of the whole subtree, then
 * propagateActivation runs the component callbacks, so callbacks see settled flags. Since handlers
 * may change the tree, message receivers are gathered as Refs before the first handler runs, and
 * those destroyed meanwhile are skipped.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace gs {

GameObject::GameObject(SceneManager& manager, Scene& scene, std::string name)
    : mManager(&manager), mScene(&scene), mName(std::move(name)), mTransform(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const { return mScene->engine(); }

void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = mTransform.parent();
  const bool now = mActiveSelf && (!parent || parent->gameObject().mActiveInHierarchy);
  // The objects below already agree with the old value: nothing changes there either.
  if (now == mActiveInHierarchy) return;
  // Must be written before going down, because each child works out its own value from this one.
  mActiveInHierarchy = now;
  for (Transform* c : mTransform.children()) c->gameObject().refreshActiveInHierarchy();
}

void GameObject::setLayer(int layer) {
  if (layer == mLayer) return;
  mLayer = layer;
  for (size_t i = 0; i < mComponents.size(); ++i) mComponents[i]->onLayerChanged();
}

void GameObject::setLayerRecursively(int layer) {
  setLayer(layer);
  for (Transform* c : mTransform.children()) c->gameObject().setLayerRecursively(layer);
}

GameObject* GameObject::createChild(const std::string& name) {
  return mManager->createObject(*mScene, name, &mTransform);
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->mGameObject = this;
  mComponents.push_back(std::move(component));
  // The owner is set and the component registered before awake, so awake can already use its
  // object, timers and routines.
  mManager->registerComponent(c);
  if (activeInHierarchy() && !mDestroyQueued) {
    Ref<Component> alive(c);
    c->runAwake();
    // Awake may have destroyed or disabled the component or deactivated the object, so all three
    // are checked again. If it enabled the component itself, runEnable does nothing the second
    // time.
    if (alive && c->mEnabled && activeInHierarchy()) c->runEnable();
  }
}

void GameObject::setActive(bool active) {
  if (mActiveSelf == active) return;
  bool before = activeInHierarchy();
  mActiveSelf = active;
  refreshActiveInHierarchy();
  bool after = activeInHierarchy();
  // Under an inactive parent both values are false: the object's own flag is stored, but no
  // callback runs until the parent becomes active.
  if (before != after) propagateActivation(after);
}

void GameObject::propagateActivation(bool nowActive) {
  Ref<GameObject> self(this);
  for (size_t i = 0; i < mComponents.size(); ++i) {
    Component* c = mComponents[i].get();
    if (c->mDestroyed) continue;
    if (nowActive) {
      c->runAwake();
      if (!self) return;
      // The flag is read again because awake may have switched the object off.
      if (c->mEnabled && activeInHierarchy()) c->runEnable();
    } else {
      c->runDisable();
      // Stopped routines do not resume on reactivation; timers are left in place here.
      c->stopAllRoutines();
    }
    if (!self) return;
  }
  // Copy: a callback may re-parent children.
  std::vector<Transform*> kids = mTransform.children();
  for (Transform* t : kids) {
    Ref<GameObject> kid(&t->gameObject());
    // Children whose own flag is off stay inactive whatever the parent does.
    if (kid && t->parent() == &mTransform && kid->mActiveSelf) kid->propagateActivation(nowActive);
  }
}

std::vector<Transform*>& GameObject::siblingsAtRoot() { return mScene->mRoots; }

void GameObject::moveToScene(Scene* scene) {
  // Stopping here relies on a subtree sharing one scene: if this object is already there, so is
  // everything below it.
  if (!scene || scene == mScene) return;
  mScene = scene;
  for (Transform* c : mTransform.children()) c->gameObject().moveToScene(scene);
}

void GameObject::afterParentChanged(bool wasActiveInHierarchy) {
  refreshActiveInHierarchy();
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) propagateActivation(now);
  // The list grows while it is walked, which collects the subtree level by level, parents before
  // children, before the first notification goes out.
  std::vector<GameObject*> subtree{this};
  for (size_t i = 0; i < subtree.size(); ++i)
    for (Transform* c : subtree[i]->mTransform.children()) subtree.push_back(&c->gameObject());
  for (GameObject* o : subtree)
    for (size_t i = 0; i < o->mComponents.size(); ++i) o->mComponents[i]->onTransformParentChanged();
}

int GameObject::sendMessage(const std::string& name, const Value& arg) { return sendMessage(NameId::find(name), arg); }

int GameObject::sendMessage(NameId name, const Value& arg) {
  if (!name.valid() || !activeInHierarchy()) return 0;
  // The receivers are fixed before the first handler runs (handlers may add or destroy
  // components); a few fit on the stack.
  constexpr size_t kInline = 8;
  Ref<Component> inlineTargets[kInline];
  std::vector<Ref<Component>> moreTargets;
  size_t count = 0;
  for (const auto& c : mComponents) {
    if (!c->handlesMessage(name)) continue;
    if (count < kInline) inlineTargets[count] = Ref<Component>(c.get());
    else moreTargets.emplace_back(c.get());
    ++count;
  }
  int n = 0;
  for (size_t i = 0; i < count; ++i) {
    // With ten receivers, indices 0 to 7 come from the inline array and 8 and 9 from
    // moreTargets[0] and [1].
    const Ref<Component>& t = i < kInline ? inlineTargets[i] : moreTargets[i - kInline];
    if (Component* c = t.get()) n += c->receiveMessage(name, arg);
  }
  return n;
}

int GameObject::sendMessageUpwards(const std::string& name, const Value& arg) {
  return sendMessageUpwards(NameId::find(name), arg);
}

int GameObject::sendMessageUpwards(NameId name, const Value& arg) {
  // This object's active flag is not tested: if it is inactive, sendMessage skips it, but active
  // ancestors still receive the message.
  if (!name.valid()) return 0;
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = &mTransform; t; t = t->parent()) chain.emplace_back(&t->gameObject());
  int n = 0;
  for (auto& o : chain)
    if (o) n += o->sendMessage(name, arg);
  return n;
}

int GameObject::broadcastMessage(const std::string& name, const Value& arg) {
  return broadcastMessage(NameId::find(name), arg);
}

int GameObject::broadcastMessage(NameId name, const Value& arg) {
  if (!name.valid() || !activeInHierarchy()) return 0;
  // Gathered breadth first, so parents hear the message before their children. Inactive children
  // are listed too, and sendMessage returns 0 for them.
  std::vector<Ref<GameObject>> all{Ref<GameObject>(this)};
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i])
      for (Transform* c : all[i]->mTransform.children()) all.emplace_back(&c->gameObject());
  int n = 0;
  for (auto& o : all)
    if (o) n += o->sendMessage(name, arg);
  return n;
}

}  // namespace gs

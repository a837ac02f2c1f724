#pragma once
// A named node of the scene: tag, layer, active flag, one Transform and a list of components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace gs {

class Scene;
class SceneManager;

class GameObject : public Trackable {
 public:
  GameObject(SceneManager& manager, Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return mName; }
  void setName(std::string name) { mName = std::move(name); }
  const std::string& tag() const { return mTag; }
  void setTag(std::string tag) { mTag = std::move(tag); }
  bool compareTag(const std::string& tag) const { return mTag == tag; }
  int layer() const { return mLayer; }
  void setLayer(int layer);
  // Sets the layer of this object and every object below it.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return mActiveSelf; }
  // Kept up to date by setActive and re-parenting, so asking costs no walk up the parents.
  bool activeInHierarchy() const { return mActiveInHierarchy; }
  void setActive(bool active);

  Transform& transform() { return mTransform; }
  const Transform& transform() const { return mTransform; }
  Scene* scene() const { return mScene; }
  SceneManager& manager() const { return *mManager; }
  Engine& engine() const;
  // Marked for destruction at the end of this frame (or already destroyed).
  bool isDestroyed() const { return mDestroyQueued; }

  // Creates a child object in the same scene.
  GameObject* createChild(const std::string& name);

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from gs::Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroyQueued) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    getComponents(out);
    return out;
  }
  // The same into a caller's buffer (cleared first), which keeps its capacity between calls.
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    out.clear();
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroyQueued) out.push_back(t);
  }
  // Depth first from this object; inactive objects are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : mTransform.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then each parent up to the root.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &mTransform; t; t = t->parent())
      if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return mComponents; }

  // Messages by name. No receiver is not an error. Inactive objects receive nothing.
  // sendMessage allocates nothing unless more than eight components of the object handle it.
  int sendMessage(const std::string& name, const Value& arg = {});
  int sendMessage(NameId name, const Value& arg = {});
  int sendMessageUpwards(const std::string& name, const Value& arg = {});
  int sendMessageUpwards(NameId name, const Value& arg = {});
  int broadcastMessage(const std::string& name, const Value& arg = {});
  int broadcastMessage(NameId name, const Value& arg = {});

 private:
  friend class Transform;
  friend class SceneManager;
  friend class Component;

  void attach(std::unique_ptr<Component> component);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : mComponents)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->mDestroyQueued) out.push_back(t);
    for (Transform* c : mTransform.children()) c->gameObject().collectInChildren<T>(out, includeInactive);
  }
  std::vector<Transform*>& siblingsAtRoot();
  void moveToScene(Scene* scene);
  void afterParentChanged(bool wasActiveInHierarchy);
  // Works out activeInHierarchy again from the parent's, here and below where it changed.
  void refreshActiveInHierarchy();
  // Runs the enable or disable side of an activity change over this subtree.
  void propagateActivation(bool nowActive);

  SceneManager* mManager;
  Scene* mScene;
  std::string mName;
  std::string mTag = "Untagged";
  int mLayer = 0;
  bool mActiveSelf = true;
  bool mActiveInHierarchy = true;  // mActiveSelf and every parent's flag
  bool mDestroyQueued = false;
  bool mTearingDown = false;
  size_t mIndex = 0;  // slot in the manager's object list
  Transform mTransform;
  std::vector<std::unique_ptr<Component>> mComponents;
};

}  // namespace gs

#pragma once
// Owns every game object, drives the component passes of the frame, deferred destruction and
// scene loading. Scenes are built by registered functions per build index; loading one
// (at the end of the frame) destroys every object not marked to survive scene loads.
//
// Each pass walks a list of its own, in registration order: the fixed, update and late passes
// list only components whose type overrides that hook (learnt when a base hook first runs) or
// that still wait for their start; the timed pass lists only components with timers or routines.
// A crowd of colliders, bodies and renderers costs the passes nothing.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace gs {

class Engine;
class Scene;
class GameObject;
class Component;
class Transform;

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void registerScene(int buildIndex, std::string name, Builder builder);
  bool hasScene(int buildIndex) const { return mBuilders.count(buildIndex) > 0; }
  // Requests a load at the end of this frame (the last request of a frame wins).
  void loadScene(int buildIndex);
  // Loads at once; for start-up and tests outside a frame.
  void loadSceneNow(int buildIndex);
  bool loadPending() const { return mPendingLoad >= 0; }

  Scene& activeScene() { return *mActive; }
  // The scene of objects that survive scene loads.
  Scene& persistentScene() { return *mPersistent; }
  std::vector<Scene*> loadedScenes() const;
  void dontDestroyOnLoad(GameObject* object);

  // Called after each scene load with the new scene.
  int addSceneLoadedListener(std::function<void(Scene&)> fn);
  void removeSceneLoadedListener(int id);

  GameObject* createObject(Scene& scene, const std::string& name, Transform* parent);
  // Deferred: at the end of this frame, or after `delay` seconds of game time.
  void destroy(GameObject* object, float delay = 0);
  void destroy(Component* component);
  void destroyImmediate(GameObject* object);
  void destroyImmediate(Component* component);
  // Every live object, in creation order.
  std::vector<GameObject*> allObjects() const;
  size_t objectCount() const;

  // The component passes, called by the engine's frame.
  void runFixedUpdate();
  void runUpdate();
  void runLateUpdate();
  void runTimedWork(const RoutineClock& clock);
  void endOfFrame(float deltaTime);
  // Destroys everything (engine shutdown).
  void destroyAll();

 private:
  friend class GameObject;
  friend class Component;

  // One entry of a pass list; `asleep` mirrors the component's flag so a sleeper is passed over
  // without touching it.
  struct PassEntry {
    Component* component;
    bool asleep;
  };

  void registerComponent(Component* c);
  // The component went to sleep or woke up.
  void passesChanged(Component& c);
  // Whether `c` has no more business in that pass (its type leaves the hook alone and nothing
  // waits for its start).
  static bool leavesPass(const Component& c, int pass);
  template <class Fn>
  void runPass(int pass, Fn&& fn);
  // The component got its first timer or routine.
  void addTimedWork(Component* c);
  void unregisterComponent(Component* c);
  void destroyObjectNow(GameObject* object);
  void destroyComponentNow(Component* component);
  void compact();
  void doLoad(int buildIndex);

  struct PendingDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    float remaining;
  };

  Engine& mEngine;
  std::map<int, std::pair<std::string, Builder>> mBuilders;
  std::unique_ptr<Scene> mActive;
  std::unique_ptr<Scene> mPersistent;
  int mPendingLoad = -1;
  std::vector<std::unique_ptr<GameObject>> mObjects;  // creation order; null slots until compacted
  std::vector<Component*> mComponents;                // registration order; null slots until compacted
  std::vector<PassEntry> mPasses[3];                  // fixed, update, late; registration order, null slots
  std::vector<Component*> mTimed;                     // with timers or routines; registration order, null slots
  size_t mTimedCursor = 0;                            // the timed pass's place while it runs
  bool mInTimedPass = false;
  // What each component type leaves alone (Component::BaseHook bits); nodes stay put, so
  // components keep a pointer to their type's record.
  std::unordered_map<std::type_index, uint8_t> mTypeHooks;
  std::vector<PendingDestroy> mDestroyQueue;
  std::vector<std::pair<int, std::function<void(Scene&)>>> mLoadedListeners;
  int mNextListenerId = 1;
  bool mNeedsCompact = false;
};

// Short forms used throughout the game code.
void destroy(GameObject* object, float delay = 0);
void destroy(Component* component);
void destroyImmediate(GameObject* object);
void destroyImmediate(Component* component);

}  // namespace gs

#pragma once
// The base of every behaviour attached to a game object, with the classic lifecycle:
// awake (once, when the object is first active), onEnable / onDisable, start (once, before the
// first update or fixed update), update, fixedUpdate, lateUpdate, onDestroy; physics callbacks;
// messages by name; timed calls by name; routines.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Names.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

namespace gs {

class GameObject;
class Transform;
class Engine;
class Scene;
class Time;
class Collider2D;
struct Collision2D;

class Component : public Trackable {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return mGameObject; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return mEnabled; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // A component with nothing to do frame by frame can say so: the fixed, update and late passes
  // then pass over it without looking at it (its start waits too) until it is woken again. For
  // the many idle components of a crowd (a wound layer with no stamps queued).
  void setUpdatesAsleep(bool asleep);
  bool updatesAsleep() const { return mAsleep; }

  // Messages by name: every handler of that name on the receiving objects runs. Names are
  // interned (engine/core/Names.h): the id forms skip the lookup of the text, and delivery
  // allocates nothing.
  using MessageHandler = std::function<void(const Value&)>;
  void onMessage(const std::string& name, MessageHandler handler);
  void onMessage(NameId name, MessageHandler handler);
  bool handlesMessage(const std::string& name) const;
  bool handlesMessage(NameId name) const;
  // Delivers to this component's handlers of that name; returns how many ran.
  int receiveMessage(const std::string& name, const Value& arg);
  int receiveMessage(NameId name, const Value& arg);

  // Timed calls on game time, owned by this component and cancelled with it. A call that reaches
  // another object names it as `owner` too: it is dropped quietly once that object is destroyed.
  void invoke(const std::string& name, float delay, std::function<void()> fn, const Trackable* owner = nullptr);
  void invokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn,
                       const Trackable* owner = nullptr);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  // Routines; they stop when the object is deactivated or destroyed, and when the object whose
  // member coroutine they are is destroyed (see Routine.h).
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRoutineRunning(RoutineId id) const;
  int runningRoutineCount() const;

  // Physics callbacks (types from engine/physics).
  virtual void onCollisionEnter2D(const Collision2D&) {}
  virtual void onCollisionExit2D(const Collision2D&) {}
  virtual void onTriggerEnter2D(Collider2D&) {}
  virtual void onTriggerExit2D(Collider2D&) {}
  // A particle of a system touched `other` (called on both the system's and the touched object).
  virtual void onParticleCollision(GameObject& other) { (void)other; }

  // Structure notifications.
  virtual void onTransformParentChanged() {}
  virtual void onLayerChanged() {}

 protected:
  // The empty base forms of start, update, fixedUpdate and lateUpdate note on the component's
  // type that it leaves them alone, and the frame passes stop visiting that type for them. So an
  // override never calls the base form (there is nothing in it to call).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start();
  virtual void update();
  virtual void fixedUpdate();
  virtual void lateUpdate();
  virtual void onDestroy() {}

 private:
  friend class GameObject;
  friend class SceneManager;

  struct TimedCall {
    std::string name;
    float remaining;
    float period;  // < 0: once
    std::function<void()> fn;
    uint64_t frameStamp;  // routine frame serial when set; counts from the next frame
    bool cancelled;
    OwnerWatch owner;
  };
  struct RunningRoutine {
    RoutineId id;
    Routine::Handle handle;
    bool stopped;
  };

  // Driven by the scene manager.
  void runAwake();
  void runEnable();
  void runDisable();
  void runStartIfNeeded();
  void runUpdate();
  void runFixedUpdate();
  void runLateUpdate();
  void runDestroy();
  void stepTimers(float dt);
  void stepRoutines(const RoutineClock& clock);
  bool hasTimedWork() const { return !mTimers.empty() || !mRoutines.empty(); }

  // The frame passes a component may be listed in (see SceneManager).
  enum Pass : uint8_t { kFixedPass, kUpdatePass, kLatePass, kPassCount };
  // Bits of the type's record, set by the base hooks: the type does not override these.
  enum BaseHook : uint8_t { kBaseFixed = 1, kBaseUpdate = 2, kBaseLate = 4, kBaseStart = 8 };
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  // Puts this component on the timed pass's list (it just got a timer or routine).
  void listTimedWork();
  void noteBaseHook(uint8_t hook) {
    if (mTypeHooks) *mTypeHooks |= hook;
  }

  GameObject* mGameObject = nullptr;
  bool mEnabled = true;
  bool mAwoken = false;
  bool mStarted = false;
  bool mEnabledCalled = false;  // onEnable ran and onDisable has not yet
  bool mDestroyed = false;      // onDestroy ran
  bool mDestroyQueued = false;
  bool mAsleep = false;
  bool mInTimedList = false;  // listed for the timed pass
  size_t mRegistryIndex = 0;
  uint8_t* mTypeHooks = nullptr;  // the scene manager's record of this component's type
  uint32_t mPassSlot[kPassCount] = {kNoSlot, kNoSlot, kNoSlot};
  // Shared, so a delivery holds its handler alive without copying it while handlers are added.
  std::vector<std::pair<NameId, std::shared_ptr<const MessageHandler>>> mHandlers;
  std::vector<TimedCall> mTimers;
  std::vector<RunningRoutine> mRoutines;
};

}  // namespace gs

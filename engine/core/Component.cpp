/*
 * Carries a component through its lifecycle and runs its messages, timed calls and routines. The
 * run functions guard the virtual hooks with flags, so awake, start and onDestroy run at most once
 * and onDisable only follows an onEnable. Timers and routines sit in vectors here; adding one
 * lists the component for the timed pass, where stepTimers and stepRoutines advance them.
 * Cancelling and stopping only set flags, because the caller may itself be a timed call or routine
 * while those vectors are being walked; the step functions erase the entries afterwards.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace gs {
namespace {
// Starts at 1 because startRoutine returns 0 when nothing was started. One counter serves all
// components, so two components do not hand out the same id.
RoutineId gNextRoutineId = 1;
}

Component::~Component() {
  for (auto& r : mRoutines) {
    // An empty handle is an entry whose frame was already dealt with in startRoutine; it only
    // waits to be erased.
    if (!r.handle) continue;
    if (isRoutineExecuting(r.handle)) {
      // Destroying a coroutine frame from inside itself is undefined; leave it to leak.
      Log::error("Component: destroyed from inside its own routine; the routine frame is abandoned");
      continue;
    }
    r.handle.destroy();
  }
  mRoutines.clear();
}

Transform& Component::transform() const { return mGameObject->transform(); }
Scene& Component::scene() const { return *mGameObject->scene(); }
Engine& Component::engine() const { return mGameObject->engine(); }
const Time& Component::time() const { return engine().time(); }

// The flag is stored even while the object is inactive. No callback runs then; propagateActivation
// reads mEnabled once the object becomes active.
void Component::setEnabled(bool on) {
  if (mEnabled == on) return;
  mEnabled = on;
  if (!mGameObject || mDestroyed || !mGameObject->activeInHierarchy()) return;
  if (on) {
    // GameObject::setActive updates the active flags of the whole subtree before any callback
    // runs, so another component's callback can enable this one before its own turn has come.
    // Awake must still precede onEnable.
    if (!mAwoken) runAwake();
    runEnable();
  } else {
    runDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return mEnabled && mGameObject && mGameObject->activeInHierarchy() && !mDestroyed;
}

void Component::setUpdatesAsleep(bool asleep) {
  if (mAsleep == asleep) return;
  mAsleep = asleep;
  if (mGameObject) mGameObject->manager().passesChanged(*this);
}

void Component::listTimedWork() {
  if (!mInTimedList && mGameObject) mGameObject->manager().addTimedWork(this);
}

void Component::start() { noteBaseHook(kBaseStart); }
void Component::update() { noteBaseHook(kBaseUpdate); }
void Component::fixedUpdate() { noteBaseHook(kBaseFixed); }
void Component::lateUpdate() { noteBaseHook(kBaseLate); }

void Component::onMessage(const std::string& name, MessageHandler handler) {
  onMessage(NameId(name), std::move(handler));
}

// An invalid name or empty function is ignored without a warning. Registering a name twice keeps
// both handlers, and they run in the order they were added.
void Component::onMessage(NameId name, MessageHandler handler) {
  if (!name.valid() || !handler) return;
  mHandlers.emplace_back(name, std::make_shared<const MessageHandler>(std::move(handler)));
}

bool Component::handlesMessage(const std::string& name) const { return handlesMessage(NameId::find(name)); }

bool Component::handlesMessage(NameId name) const {
  if (!name.valid()) return false;
  for (const auto& h : mHandlers)
    if (h.first == name) return true;
  return false;
}

int Component::receiveMessage(const std::string& name, const Value& arg) {
  return receiveMessage(NameId::find(name), arg);
}

int Component::receiveMessage(NameId name, const Value& arg) {
  if (mDestroyed || !name.valid()) return 0;
  int n = 0;
  Ref<Component> self(this);
  // Index walk: a handler may register further handlers, or destroy this component.
  for (size_t i = 0; i < mHandlers.size(); ++i) {
    // The loop reads the size anew each round, so a handler added for this name during the
    // delivery still runs in it and is counted.
    if (mHandlers[i].first != name) continue;
    std::shared_ptr<const MessageHandler> fn = mHandlers[i].second;
    (*fn)(arg);
    ++n;
    // Once self is empty the members are gone, so the loop must not look at mHandlers again; n is
    // a local and can still be returned.
    if (!self) break;
  }
  return n;
}

// The period of -1 marks a single call. With a delay of 0.5 and steps of 0.2, remaining goes 0.3,
// 0.1, -0.1, so the call comes on the third counted step. A second invoke under the same name adds
// another timer and does not replace the first.
void Component::invoke(const std::string& name, float delay, std::function<void()> fn, const Trackable* owner) {
  mTimers.push_back({name, delay, -1.0f, std::move(fn), currentFrameSerial(), false, OwnerWatch(owner)});
  listTimedWork();
}

void Component::invokeRepeating(const std::string& name, float delay, float period, std::function<void()> fn,
                                const Trackable* owner) {
  // Adding a period of 0 would leave remaining where it is, and stepTimers would make its full 16
  // calls on every step once the timer was due.
  if (period <= 0) {
    Log::warning(str("Component.invokeRepeating: period must be above 0 for ", name, "; called once"));
    period = -1.0f;
  }
  mTimers.push_back({name, delay, period, std::move(fn), currentFrameSerial(), false, OwnerWatch(owner)});
  listTimedWork();
}

void Component::cancelInvoke(const std::string& name) {
  for (auto& t : mTimers)
    if (t.name == name) t.cancelled = true;
}

void Component::cancelInvoke() {
  for (auto& t : mTimers) t.cancelled = true;
}

bool Component::isInvoking(const std::string& name) const {
  for (const auto& t : mTimers)
    if (t.name == name && !t.cancelled && !t.owner.ownerGone()) return true;
  return false;
}

void Component::stepTimers(float dt) {
  // Calls may add or cancel timers: walk by index and only look at those present at the start.
  size_t count = mTimers.size();
  for (size_t i = 0; i < count && i < mTimers.size(); ++i) {
    if (mDestroyed) return;
    if (mTimers[i].cancelled) continue;
    if (mTimers[i].owner.ownerGone()) {
      mTimers[i].cancelled = true;
      continue;
    }
    // A timer set during this frame does not count this frame's dt, or it would come due early by
    // time that passed before it existed.
    if (mTimers[i].frameStamp >= currentFrameSerial()) continue;
    mTimers[i].remaining -= dt;
    // Caps the calls of one timer per step. Time still owed stays in remaining as a negative value
    // and is worked off in later steps.
    int fired = 0;
    // A call of a repeating timer may destroy the timer's owner: it is checked before each call.
    while (i < mTimers.size() && !mTimers[i].cancelled && !mTimers[i].owner.ownerGone() &&
           mTimers[i].remaining <= 1e-5f && fired < 16) {
      auto fn = mTimers[i].fn;  // the call may grow mTimers
      // Settled before the call, so inside its own callback a single call no longer counts as
      // invoking. A repeating timer adds its period instead of resetting: with a period of 0.1 and
      // 0.05 remaining, a dt of 0.3 gives -0.25, -0.15, -0.05 and then 0.05, which makes three
      // calls.
      if (mTimers[i].period < 0) mTimers[i].cancelled = true;
      else mTimers[i].remaining += mTimers[i].period;
      ++fired;
      fn();
      if (mDestroyed) return;
    }
  }
  mTimers.erase(std::remove_if(mTimers.begin(), mTimers.end(), [](const TimedCall& t) { return t.cancelled; }),
                mTimers.end());
}

RoutineId Component::startRoutine(Routine routine) {
  if (!routine.valid()) return 0;
  if (!mGameObject || !mGameObject->activeInHierarchy() || mDestroyed) {
    Log::warning(str("Component.startRoutine: object ", mGameObject ? mGameObject->name() : std::string("?"),
                     " is inactive; the routine does not start"));
    return 0;
  }
  // From here the frame belongs to this component, so every path below has to store the handle or
  // destroy it.
  Routine::Handle h = routine.release();
  if (routineOwnerGone(h)) {
    h.destroy();  // made by an object that has died since: nothing of it may run
    return 0;
  }
  RoutineId id = gNextRoutineId++;
  // Stored before the first run, so the body can already be found by stopRoutine and
  // stopAllRoutines.
  mRoutines.push_back({id, h, false});
  listTimedWork();
  Ref<Component> self(this);
  bool finished = startRoutineHandle(h);
  if (!self) return id;  // destroyed from inside; the destructor handled the frames
  // Searched again by id, since the body may have started further routines and so moved the
  // vector's storage.
  for (auto& r : mRoutines)
    if (r.id == id && (finished || r.stopped)) {
      if (!isRoutineExecuting(r.handle)) r.handle.destroy();
      r.handle = {};
      // The entry itself stays, because stepRoutines may be walking this vector further up the
      // stack; it erases such entries when its walk is over.
      r.stopped = true;
    }
  return id;
}

void Component::stopRoutine(RoutineId id) {
  for (auto& r : mRoutines)
    if (r.id == id) r.stopped = true;
}

void Component::stopAllRoutines() {
  for (auto& r : mRoutines) r.stopped = true;
}

bool Component::isRoutineRunning(RoutineId id) const {
  for (const auto& r : mRoutines)
    if (r.id == id) return !r.stopped && r.handle && !r.handle.done() && !routineOwnerGone(r.handle);
  return false;
}

int Component::runningRoutineCount() const {
  int n = 0;
  for (const auto& r : mRoutines)
    if (!r.stopped && r.handle && !r.handle.done() && !routineOwnerGone(r.handle)) ++n;
  return n;
}

void Component::stepRoutines(const RoutineClock& clock) {
  Ref<Component> self(this);
  // Routines started by a body during this walk lie beyond count and are first stepped in the next
  // pass.
  size_t count = mRoutines.size();
  for (size_t i = 0; i < count && i < mRoutines.size(); ++i) {
    if (mRoutines[i].stopped || !mRoutines[i].handle) continue;
    Routine::Handle h = mRoutines[i].handle;
    if (routineOwnerGone(h)) {
      mRoutines[i].stopped = true;
      continue;
    }
    bool finished = stepRoutine(h, clock);
    if (!self) return;
    if (finished) mRoutines[i].stopped = true;
  }
  // Frames of stopped routines are freed here, outside their own execution.
  for (auto& r : mRoutines)
    if (r.stopped && r.handle && !isRoutineExecuting(r.handle)) {
      r.handle.destroy();
      r.handle = {};
    }
  // A stopped routine that is still executing keeps its handle, so its entry survives until a
  // later pass can free the frame.
  mRoutines.erase(std::remove_if(mRoutines.begin(), mRoutines.end(),
                                 [](const RunningRoutine& r) { return r.stopped && !r.handle; }),
                  mRoutines.end());
}

void Component::runAwake() {
  if (mAwoken) return;
  // Set before the call, so an awake that leads back here does not run a second time.
  mAwoken = true;
  awake();
}

void Component::runEnable() {
  if (mEnabledCalled || mDestroyed) return;
  mEnabledCalled = true;
  onEnable();
}

void Component::runDisable() {
  if (!mEnabledCalled) return;
  mEnabledCalled = false;
  onDisable();
}

void Component::runStartIfNeeded() {
  if (mStarted) return;
  mStarted = true;
  start();
}

void Component::runUpdate() { update(); }
void Component::runFixedUpdate() { fixedUpdate(); }
void Component::runLateUpdate() { lateUpdate(); }

// The order matters: onDisable runs while the component still counts as alive, and with mDestroyed
// set before onDestroy, that hook can no longer receive messages, start routines or be enabled
// again. A component that never awoke gets no onDestroy.
void Component::runDestroy() {
  if (mDestroyed) return;
  runDisable();
  mDestroyed = true;
  stopAllRoutines();
  cancelInvoke();
  if (mAwoken) onDestroy();
}

}  // namespace gs

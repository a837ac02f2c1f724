#pragma once
// Systems are the engine's services with a place in the frame: input, physics, animation,
// tweens, rendering. An engine-wide system lives as long as the engine; a scene system lives
// with its scene (a physics world per scene). Both are created on first use; their place in the
// frame is stated in engine/core/FrameOrder.h, never taken from which was used first.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/FrameOrder.h"

struct SDL_Renderer;

namespace gs {

enum class FramePhase {
  Input,            // before anything else: input is read
  BeforeFixedStep,  // each fixed step, before fixedUpdate (physics moves bodies to transforms)
  FixedStep,        // each fixed step, after fixedUpdate (physics steps and reports contacts)
  AfterFixedSteps,  // once a frame after the fixed steps, before update (bodies take drawn poses)
  Animate,          // after update, routines and timed calls (animators fire their events)
  LateStep,         // after lateUpdate (tweens)
  EndOfFrame,       // after deferred destruction and scene loads
};

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within a phase and when drawing: frameOrder(FramePlace::...).
  virtual int order() const { return 0; }
  virtual void onPhase(FramePhase phase) { (void)phase; }
  // Draws into the frame's target; the caller cleared it and presents it.
  virtual void render(SDL_Renderer* renderer, int width, int height) {
    (void)renderer; (void)width; (void)height;
  }
};

// The frame's order: by place, then by type name, so that two systems sharing a place still run
// in the same order in every run.
inline bool runsBefore(const System* a, const System* b) {
  int oa = a->order(), ob = b->order();
  if (oa != ob) return oa < ob;
  return std::strcmp(typeid(*a).name(), typeid(*b).name()) < 0;
}

// A set of systems keyed by type, created on demand with the owner passed to the constructor.
template <class Owner>
class SystemSet {
 public:
  // `changed`, when given, is raised whenever a system is added or removed, so whoever keeps a
  // sorted list of several sets knows to sort it again.
  explicit SystemSet(Owner& owner, bool* changed = nullptr) : mOwner(owner), mChanged(changed) {}
  ~SystemSet() { clear(); }

  template <class T>
  T& get() {
    if (T* t = find<T>()) return *t;
    auto sys = std::make_unique<T>(mOwner);
    T* raw = sys.get();
    // Sorted here, when the set changes, not by every walk of it.
    auto at = std::upper_bound(mEntries.begin(), mEntries.end(), raw,
                               [](const System* s, const Entry& e) { return runsBefore(s, e.system.get()); });
    mEntries.insert(at, Entry{std::type_index(typeid(T)), std::move(sys), mNextSerial++});
    if (mChanged) *mChanged = true;
    return *raw;
  }
  template <class T>
  T* find() const {
    for (const auto& e : mEntries)
      if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.system.get());
    return nullptr;
  }
  // A snapshot, so systems created during a phase do not disturb the walk.
  std::vector<System*> list() const {
    std::vector<System*> out;
    out.reserve(mEntries.size());
    for (const auto& e : mEntries) out.push_back(e.system.get());
    return out;
  }
  // Destroys the systems, newest first: a system made another in its constructor, so the
  // other is older and outlives it.
  void clear() {
    while (!mEntries.empty()) {
      auto newest = std::max_element(mEntries.begin(), mEntries.end(),
                                     [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
      auto doomed = std::move(newest->system);
      mEntries.erase(newest);
      if (mChanged) *mChanged = true;
      doomed.reset();
    }
  }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<System> system;
    uint64_t serial;  // creation order
  };
  Owner& mOwner;
  bool* mChanged;
  uint64_t mNextSerial = 0;
  std::vector<Entry> mEntries;
};

}  // namespace gs

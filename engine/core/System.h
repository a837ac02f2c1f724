#pragma once
// Systems are the engine's services with a place in the frame: input, physics, animation,
// tweens, rendering. An engine-wide system lives as long as the engine; a scene system lives
// with its scene (a physics world per scene). Both are created on first use.
#include <algorithm>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

struct SDL_Renderer;

namespace gs {

enum class FramePhase {
  Input,            // before anything else: input is read
  BeforeFixedStep,  // each fixed step, before fixedUpdate (physics moves bodies to transforms)
  FixedStep,        // each fixed step, after fixedUpdate (physics steps and reports contacts)
  Animate,          // after update, routines and timed calls (animators fire their events)
  LateStep,         // after lateUpdate (tweens)
  EndOfFrame,       // after deferred destruction and scene loads
};

class System {
 public:
  virtual ~System() = default;
  // Lower runs first within a phase.
  virtual int order() const { return 0; }
  virtual void onPhase(FramePhase phase) { (void)phase; }
  // Draws into the frame's target; the caller cleared it and presents it.
  virtual void render(SDL_Renderer* renderer, int width, int height) {
    (void)renderer; (void)width; (void)height;
  }
};

// A set of systems keyed by type, created on demand with the owner passed to the constructor.
template <class Owner>
class SystemSet {
 public:
  explicit SystemSet(Owner& owner) : mOwner(owner) {}
  ~SystemSet() { clear(); }

  template <class T>
  T& get() {
    if (T* t = find<T>()) return *t;
    auto sys = std::make_unique<T>(mOwner);
    T* raw = sys.get();
    mEntries.push_back({std::type_index(typeid(T)), std::move(sys)});
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.system->order() < b.system->order(); });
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
  // Destroys the systems, newest first.
  void clear() {
    while (!mEntries.empty()) {
      auto last = std::move(mEntries.back().system);
      mEntries.pop_back();
      last.reset();
    }
  }

 private:
  struct Entry {
    std::type_index type;
    std::unique_ptr<System> system;
  };
  Owner& mOwner;
  std::vector<Entry> mEntries;
};

}  // namespace gs

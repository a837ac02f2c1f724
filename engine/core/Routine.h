#pragma once
// Routines: C++20 coroutines owned by a component, the way every "wait, then go on" behaviour
// is written.
//
//   gs::Routine Door::openSlowly() {
//     co_await gs::WaitForSeconds{0.5f};      // game time: stands still at time scale 0
//     co_await gs::NextFrame{};
//     co_await gs::WaitUntil{[this] { return mReady; }};
//     co_await fadeOut();                        // a nested routine runs to its end
//   }
//   mOpen = startRoutine(openSlowly());
//
// A routine runs synchronously from startRoutine up to its first wait, then resumes after the
// update pass of a later frame (or after a fixed step for NextFixedStep).
//
// A member coroutine belongs to its object as well as to the component that runs it:
// `a.startRoutine(b.task())` stops when b is destroyed as well as when a is. The same holds for
// a free coroutine whose first parameter is a reference to a component or game object
// (`Routine fadeOut(GameObject& flash)`), and for any routine it awaits: a routine tree stops as
// soon as the owner of any of its frames is gone, before that frame's code or wait condition
// could run again. A coroutine lambda has no such owner: what it captures is its own affair.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace gs {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Until };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    float remaining = 0;
    std::function<bool()> until;
    co::coroutine_handle<promise_type> child;  // nested routine being awaited, owned
    uint64_t frameStamp = 0;                    // frame serial when it last suspended
    uint64_t fixedStamp = 0;                    // fixed-step serial when it last suspended
    OwnerWatch owner;                           // the object whose member (or first argument) it is

    promise_type() = default;
    // The compiler passes the object of a member coroutine (or a free one's arguments) here.
    // (g++ 12 deduces Self as a reference for a member's object, hence remove_cvref.)
    template <class Self, class... Args>
      requires std::is_base_of_v<Trackable, std::remove_cvref_t<Self>>
    explicit promise_type(Self& self, Args&...) : owner(static_cast<const Trackable*>(&self)) {}

    Routine get_return_object() { return Routine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : mHandle(h) {}
  Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      mHandle = std::exchange(o.mHandle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(mHandle); }
  bool done() const { return !mHandle || mHandle.done(); }
  Handle release() { return std::exchange(mHandle, {}); }

  // Awaiting a routine from another runs it nested until it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready();
    void await_suspend(Handle parent);
    void await_resume() {}
  };
  NestedAwaiter operator co_await() && { return NestedAwaiter{release()}; }

 private:
  void reset() {
    if (mHandle) mHandle.destroy();
    mHandle = {};
  }
  Handle mHandle;
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct NextFixedStep {
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

struct WaitWhile {
  std::function<bool()> condition;
  bool await_ready() const { return !condition || !condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const {}
};

// The id of a started routine; stopRoutine with it ends the routine. 0 is "none".
using RoutineId = uint64_t;

// The scheduler's clock: a serial per frame and per fixed step, bumped by the engine as each
// begins. A wait that began during the current frame (or fixed step) does not resume in it.
uint64_t currentFrameSerial();
uint64_t currentFixedSerial();
void beginRoutineFrame();
void beginRoutineFixedStep();

// Steps one routine tree. Returns true when the routine has finished.
// `fixedPass` selects which waits may resume: fixed-step waits in the fixed pass, the rest in
// the frame pass.
struct RoutineClock {
  float deltaTime;
  float unscaledDeltaTime;
  bool fixedPass;
};
bool stepRoutine(Routine::Handle h, const RoutineClock& clock);
// Runs a freshly started routine up to its first wait. Returns true when it already finished.
bool startRoutineHandle(Routine::Handle h);
// True while some routine body is executing on this thread (used to refuse unsafe teardown).
bool isRoutineExecuting(Routine::Handle h);
// True when the owner of the routine, or of a routine it awaits, has been destroyed.
bool routineOwnerGone(Routine::Handle h);

}  // namespace gs

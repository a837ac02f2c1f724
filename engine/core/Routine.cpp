/*
 * Runs coroutine trees by polling: a wait records its kind and the current serials in the promise,
 * and stepRoutine later decides whether that wait is over. A parent owns the child it awaits, and
 * a step goes down to the innermost child first. The serials must be bumped before each pass, or
 * waits stamped with the current value stay suspended. A finished root is reported, not destroyed,
 * so its frame remains the caller's to free.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <vector>

#include "engine/core/Log.h"

namespace gs {
namespace {
// The stack of routine frames being resumed right now (nested starts can stack them).
std::vector<void*>& executing() {
  static std::vector<void*> stack;
  return stack;
}

void resume(Routine::Handle h) {
  executing().push_back(h.address());
  h.resume();
  executing().pop_back();
}

uint64_t gFrameSerial = 1;
uint64_t gFixedSerial = 1;
// Below this a game-time wait counts as elapsed (float sums of frame times drift).
constexpr float kTimeEpsilon = 1e-5f;

void stamp(Routine::promise_type& p) {
  p.frameStamp = gFrameSerial;
  p.fixedStamp = gFixedSerial;
}

// Clears any earlier condition, so a caller that needs one must set it after this call.
void suspendOn(Routine::Handle h, WaitKind kind, float seconds = 0) {
  auto& p = h.promise();
  p.wait = kind;
  p.remaining = seconds;
  p.until = nullptr;
  stamp(p);
}
}  // namespace

uint64_t currentFrameSerial() { return gFrameSerial; }
uint64_t currentFixedSerial() { return gFixedSerial; }
void beginRoutineFrame() { ++gFrameSerial; }
void beginRoutineFixedStep() { ++gFixedSerial; }

void Routine::promise_type::unhandled_exception() {
  // Returning normally takes the coroutine to its final suspend point, so done() turns true and a
  // waiting parent goes on as after a normal end.
  Log::error("Routine: an exception escaped a routine; the routine ends");
}

// Starts the child at once. If it ends without waiting, its frame is freed here and the parent
// carries on without suspending.
bool Routine::NestedAwaiter::await_ready() {
  if (!child) return true;
  if (startRoutineHandle(child)) {
    child.destroy();
    child = {};
    return true;
  }
  return false;
}

// Reached when the child is still waiting. Ownership moves to the parent's promise, and the
// awaiter's handle is cleared so that one owner remains.
void Routine::NestedAwaiter::await_suspend(Handle parent) {
  auto& p = parent.promise();
  p.child = child;
  p.wait = WaitKind::None;
  stamp(p);
  child = {};
}

void WaitForSeconds::await_suspend(Routine::Handle h) const { suspendOn(h, WaitKind::GameSeconds, seconds); }
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const { suspendOn(h, WaitKind::RealSeconds, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { suspendOn(h, WaitKind::NextFrame); }
void NextFixedStep::await_suspend(Routine::Handle h) const { suspendOn(h, WaitKind::FixedStep); }
void WaitUntil::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::Until);
  h.promise().until = condition;
}
void WaitWhile::await_suspend(Routine::Handle h) const {
  suspendOn(h, WaitKind::Until);
  auto cond = condition;
  // The condition is captured by value, so the stored function does not depend on the awaiter. It
  // is not empty here, as await_ready lets an empty one pass.
  h.promise().until = [cond] { return !cond(); };
}

bool startRoutineHandle(Routine::Handle h) {
  resume(h);
  if (h.done()) return true;
  return false;
}

bool isRoutineExecuting(Routine::Handle h) {
  for (void* a : executing())
    if (a == h.address()) return true;
  return false;
}

// Walks from h down to the innermost awaited child; a null handle gives false.
bool routineOwnerGone(Routine::Handle h) {
  for (; h; h = h.promise().child)
    if (h.promise().owner.ownerGone()) return true;
  return false;
}

bool stepRoutine(Routine::Handle h, const RoutineClock& clock) {
  if (h.done()) return true;
  auto& p = h.promise();
  if (p.child) {
    // The child is waiting; step it and resume the parent once it has ended.
    if (!stepRoutine(p.child, clock)) return false;
    p.child.destroy();
    p.child = {};
    // The parent resumes in the same pass in which its child ended, without a frame's delay.
    resume(h);
    return h.done();
  }
  bool ready = false;
  if (clock.fixedPass) {
    // The strict comparison holds back a wait begun in this very step: stamped 7, it can resume
    // from serial 8.
    ready = p.wait == WaitKind::FixedStep && p.fixedStamp < gFixedSerial;
  } else if (p.frameStamp < gFrameSerial) {
    switch (p.wait) {
      case WaitKind::None:
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::FixedStep: break;
      case WaitKind::GameSeconds:
        // The frame in which the wait began is not counted. A 0.5 s wait with 0.25 s frames
        // resumes on the second later frame.
        p.remaining -= clock.deltaTime;
        ready = p.remaining <= kTimeEpsilon;
        break;
      case WaitKind::RealSeconds:
        p.remaining -= clock.unscaledDeltaTime;
        ready = p.remaining <= kTimeEpsilon;
        break;
      // An empty condition counts as met, so WaitUntil without one waits a single frame.
      case WaitKind::Until: ready = !p.until || p.until(); break;
    }
  }
  if (!ready) return false;
  p.until = nullptr;  // what the condition holds is released before the routine goes on
  resume(h);
  return h.done();
}

}  // namespace gs

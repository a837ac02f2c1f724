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

void suspendOn(Routine::Handle h, WaitKind kind, float seconds = 0) {
  auto& p = h.promise();
  p.wait = kind;
  p.remaining = seconds;
  p.until = nullptr;
  p.fresh = true;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  Log::error("Routine: an exception escaped a routine; the routine ends");
}

bool Routine::NestedAwaiter::await_ready() {
  if (!child) return true;
  if (startRoutineHandle(child)) {
    child.destroy();
    child = {};
    return true;
  }
  return false;
}

void Routine::NestedAwaiter::await_suspend(Handle parent) {
  auto& p = parent.promise();
  p.child = child;
  p.wait = WaitKind::None;
  p.fresh = true;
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

bool stepRoutine(Routine::Handle h, const RoutineClock& clock) {
  if (h.done()) return true;
  auto& p = h.promise();
  if (p.child) {
    // The child is waiting; step it and resume the parent once it has ended.
    if (!stepRoutine(p.child, clock)) return false;
    p.child.destroy();
    p.child = {};
    resume(h);
    if (h.done()) return true;
    // The parent may have started a new child that must not count this pass.
    h.promise().fresh = false;
    return false;
  }
  // A wait begun in this very pass (or earlier this frame) does not count the current frame.
  if (p.fresh) {
    p.fresh = false;
    // Fixed-step waits begun in a frame pass still resume at the next fixed step.
    return false;
  }
  bool ready = false;
  switch (p.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: ready = !clock.fixedPass; break;
    case WaitKind::FixedStep: ready = clock.fixedPass; break;
    case WaitKind::GameSeconds:
      if (!clock.fixedPass) {
        p.remaining -= clock.deltaTime;
        ready = p.remaining <= 0;
      }
      break;
    case WaitKind::RealSeconds:
      if (!clock.fixedPass) {
        p.remaining -= clock.unscaledDeltaTime;
        ready = p.remaining <= 0;
      }
      break;
    case WaitKind::Until:
      if (!clock.fixedPass) ready = !p.until || p.until();
      break;
  }
  if (!ready) return false;
  resume(h);
  if (h.done()) return true;
  h.promise().fresh = false;
  return false;
}

}  // namespace gs

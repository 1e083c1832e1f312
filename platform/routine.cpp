/*
 * Suspends a routine by filling in its RoutineState: the kind of wait, a deadline or awaited
 * routine, and the current frame. The engine's routine pass tests these later. An awaited Routine
 * is first started under the waiter's owner, then waited for through its handle.
 */
#include "platform/routine.h"

#include <exception>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

std::suspend_always Routine::promise_type::final_suspend() noexcept {
  if (state) state->done = true;
  return {};
}

void Routine::promise_type::unhandled_exception() {
  // Game code does not throw; an escaped exception is a defect and must not pass silently.
  Log::Error("a routine ended with an exception");
  std::terminate();
}

Routine::~Routine() {
  // Empty once moved from or released, so only a frame never handed over is destroyed here.
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle waiter) {
  RoutineState& parent = *waiter.promise().state;
  RoutineHandle child = parent.owner->StartRoutine(std::move(*this));
  if (!child.IsRunning()) return false;  // finished at once: carry on without a frame's wait
  child.await_suspend(waiter);
  return true;
}

bool RoutineHandle::IsRunning() const {
  return state_ && !state_->done && !state_->killed;
}

void RoutineHandle::await_suspend(Routine::Handle waiter) const {
  RoutineState& s = *waiter.promise().state;
  s.wait = WaitKind::Routine;
  // Shared ownership keeps the awaited state alive, while the link back is raw, so the two form no
  // cycle. An empty handle never gets here: its await_ready is true.
  s.awaited = state_;
  state_->waiter = &s;
  s.suspendedFrame = s.engine->frameCount();
}

void WaitForSeconds::await_suspend(Routine::Handle waiter) const {
  RoutineState& s = *waiter.promise().state;
  s.wait = WaitKind::GameTime;
  // An absolute deadline: at time 10, waiting 0.5 gives 10.5.
  s.wakeAt = s.engine->time() + seconds;
  s.suspendedFrame = s.engine->frameCount();
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle waiter) const {
  RoutineState& s = *waiter.promise().state;
  s.wait = WaitKind::RealTime;
  s.wakeAt = s.engine->realtimeSinceStartup() + seconds;
  s.suspendedFrame = s.engine->frameCount();
}

void NextFrame::await_suspend(Routine::Handle waiter) const {
  RoutineState& s = *waiter.promise().state;
  s.wait = WaitKind::Frame;
  s.suspendedFrame = s.engine->frameCount();
}

}  // namespace engine

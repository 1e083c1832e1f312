/*
 * Gives components their enabled switch, routines and named operations, leaving the work on live
 * components to the engine. Invoke is itself a routine that waits and then goes through the
 * virtual Call, so a delayed call ends with its component's other routines.
 */
#include "platform/component.h"

#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace engine {

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_) engine().ReconcileComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!object_ || !object_->ActiveInHierarchy() || IsDestroyed()) {
    // Release gave up the Routine's ownership, so the coroutine must be destroyed here or leak.
    h.destroy();
    return {};
  }
  return engine().StartRoutine(*this, h);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  if (handle.state_ && handle.state_->owner == this) engine().KillRoutine(*handle.state_);
}

void Component::StopAllRoutines() {
  engine().StopRoutinesOf(*this);
}

bool Component::Call(std::string_view) {
  return false;
}

bool Component::CallFrom(std::string_view name, Object&) {
  return Call(name);
}

bool Component::HasOperation(std::string_view) const {
  return false;
}

namespace {
Routine CallLater(Component& self, std::string name, float seconds) {
  co_await WaitForSeconds{seconds};
  if (!self.Call(name)) Log::Error("Invoke: no operation named \"" + name + "\"");
}
}  // namespace

void Component::Invoke(std::string_view name, float seconds) {
  // The name is copied because the caller's text may be gone when the wait ends.
  StartRoutine(CallLater(*this, std::string(name), seconds));
}

}  // namespace engine

// Routines: C++20 coroutines that run across frames. A routine belongs to a component and
// waits for game seconds, real seconds, the next frame or another routine between its steps.
//
//   Routine UpWait() { co_await WaitForSeconds(0.5f); ... }
//   StartRoutine(UpWait());
#pragma once

#include <coroutine>
#include <memory>

namespace engine {

class Component;
class Engine;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept;
    void return_void() {}
    void unhandled_exception();
    RoutineState* state = nullptr;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  // `co_await Child()` starts the child under the same owner and waits until it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle waiter);
  void await_resume() const noexcept {}

 private:
  friend class Component;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }
  Handle handle_;
};

// A started routine, as seen from outside: it can be tested, stopped and awaited.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;

  bool await_ready() const noexcept { return !IsRunning(); }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}

 private:
  friend class Component;
  friend class Engine;
  std::shared_ptr<RoutineState> state_;
};

struct WaitForSeconds {
  float seconds;  // of game (scaled) time
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;  // of real time, unaffected by the time scale
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle waiter) const;
  void await_resume() const noexcept {}
};

// What a suspended routine waits for; the engine's routine pass tests it every frame.
enum class WaitKind { None, GameTime, RealTime, Frame, Routine };

struct RoutineState {
  Engine* engine = nullptr;
  Component* owner = nullptr;  // valid while the routine is alive: the owner stops it first
  Routine::Handle handle;
  WaitKind wait = WaitKind::None;
  double wakeAt = 0;
  long suspendedFrame = 0;
  std::shared_ptr<RoutineState> awaited;  // the routine this one waits for
  RoutineState* waiter = nullptr;         // the routine waiting for this one
  bool running = false;
  bool done = false;
  bool killed = false;

  ~RoutineState() {
    if (handle) handle.destroy();
  }
};

}  // namespace engine

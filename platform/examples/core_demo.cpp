/*
 * Plays a short demonstration of two scenes without a display and logs each step with the game
 * time in front. The first scene's component starts a countdown routine and books a named call;
 * that call loads the second scene, which replaces the first. The load goes by name, so both
 * scenes are added before the run starts.
 */
#include "platform/examples/core_demo.h"

#include <cstdio>
#include <string>

#include "platform/headless/headless_loop.h"
#include "platform/log.h"

namespace engine {
namespace {

std::string At(const Engine& e) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "[%5.2f s] ", e.time());
  return buf;
}

// Counts down with a routine, then leaves the scene through a delayed call.
class Countdown : public Component {
 public:
  int from = 3;

  void Start() override {
    Log::Info(At(engine()) + "Countdown started in scene " + engine().activeSceneName());
    StartRoutine(Count());
    // With from at 3 the routine ends 3 s after Start and this call comes at 3.5 s, so the
    // countdown finishes before its scene is destroyed.
    Invoke("NextScene", float(from) + 0.5f);
  }

  bool Call(std::string_view name) override {
    if (name != "NextScene") return false;
    Log::Info(At(engine()) + "delayed call NextScene: loading CoreDemoEnd");
    engine().LoadScene("CoreDemoEnd");
    return true;
  }

  void OnDestroy() override { Log::Info(At(engine()) + "Countdown destroyed with its scene"); }

 private:
  Routine Count() {
    for (int i = from; i > 0; --i) {
      Log::Info(At(engine()) + "routine: " + std::to_string(i));
      co_await WaitForSeconds{1};
    }
    Log::Info(At(engine()) + "routine: done");
  }
};

class Arrival : public Component {
 public:
  void Awake() override {
    Log::Info(At(engine()) + "Arrival awake in " + engine().activeSceneName());
  }
  void Start() override { Log::Info(At(engine()) + "Arrival started"); }
};

}  // namespace

void AddCoreDemoScenes(Engine& engine) {
  engine.AddScene("CoreDemo",
                  [](Engine& e) { e.CreateObject("countdown").AddComponent<Countdown>(); });
  engine.AddScene("CoreDemoEnd",
                  [](Engine& e) { e.CreateObject("arrival").AddComponent<Arrival>(); });
}

void RunCoreDemo(Engine& engine, float seconds) {
  AddCoreDemoScenes(engine);
  engine.LoadScene("CoreDemo");
  HeadlessLoop(engine).RunFor(seconds);
}

}  // namespace engine

// Engine core behaviour: callback order, routines, weak refs, copies, scenes and time.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/testing/engine_fixture.h"

namespace engine {
namespace {

// One log shared by every Recorder, because the tests compare how callbacks of different objects
// interleave. It outlives a single test, so fixtures whose tests use Recorder clear it in SetUp.
std::vector<std::string> g_calls;

// Records every callback it gets as "<tag>.<callback>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;
  // Counts this component's own Update calls, so a test can ask about one component without
  // reading the shared log.
  int frames = 0;
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override {
    ++frames;
    g_calls.push_back(tag + ".Update");
  }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

// Hands back the log and leaves it empty, so each expectation covers only the callbacks since the
// previous take.
std::vector<std::string> TakeCalls() {
  return std::exchange(g_calls, {});
}

class CoreTest : public EngineFixture {
 protected:
  void SetUp() override { g_calls.clear(); }
};

using Calls = std::vector<std::string>;

TEST_F(CoreTest, SwitchingOnASubtreeWakesParentsFirstAndStartsBeforeTheFirstFrameStep) {
  Object* level = nullptr;
  Build([&](Engine& e) {
    level = &e.CreateObject("level");
    // Switched off inside the builder, so nothing wakes when the build ends and the first
    // SetActive(true) is the first wake of both objects.
    level->SetActive(false);
    level->AddComponent<Recorder>("level");
    Object& rack = e.CreateObject("rack", level);
    rack.AddComponent<Recorder>("rack");
  });
  EXPECT_TRUE(g_calls.empty());
  level->SetActive(true);
  EXPECT_EQ(TakeCalls(), (Calls{"level.Awake", "level.OnEnable", "rack.Awake", "rack.OnEnable"}));
  // Start waits for the frame step, and both Starts run before either Update.
  Step();
  EXPECT_EQ(TakeCalls(), (Calls{"level.Start", "rack.Start", "level.Update", "rack.Update"}));
  // Off and on again with no frame between: OnEnable repeats, but Awake does not.
  level->SetActive(false);
  level->SetActive(true);
  EXPECT_EQ(TakeCalls(),
            (Calls{"level.OnDisable", "rack.OnDisable", "level.OnEnable", "rack.OnEnable"}));
}

// Switches another object on from inside the switch that woke it.
class Switcher : public Recorder {
 public:
  using Recorder::Recorder;
  // Has to be set before this component wakes, since OnEnable uses it unchecked.
  Object* target = nullptr;
  // Records itself first, then re-enters SetActive while the outer switch is still walking its own
  // subtree.
  void OnEnable() override {
    Recorder::OnEnable();
    target->SetActive(true);
  }
};

TEST_F(CoreTest, SwitchingOnFromInsideASwitchFinishesBothSubtreesOnce) {
  Object* panel = nullptr;
  Build([&](Engine& e) {
    panel = &e.CreateObject("panel");
    panel->SetActive(false);
    Object& other = e.CreateObject("other");
    other.SetActive(false);
    // A bigger subtree than the outer one's: it must not take the outer walk's place.
    e.CreateObject("o1", &other).AddComponent<Recorder>("o1");
    e.CreateObject("o2", &other).AddComponent<Recorder>("o2");
    // Added after the children's components, yet other still wakes before o1 and o2: the order
    // follows the tree, not the order of adding.
    other.AddComponent<Recorder>("other");
    // Created before b, so the nested switch happens while b is still waiting to wake. The whole
    // of other's subtree therefore lands between a and b in the log.
    e.CreateObject("a", panel).AddComponent<Switcher>("a").target = &other;
    e.CreateObject("b", panel).AddComponent<Recorder>("b");
  });
  panel->SetActive(true);
  EXPECT_EQ(TakeCalls(), (Calls{"a.Awake", "a.OnEnable", "other.Awake", "other.OnEnable",
                                "o1.Awake", "o1.OnEnable", "o2.Awake", "o2.OnEnable",
                                "b.Awake", "b.OnEnable"}));
  // The object other is a root of its own, so switching the panel off reaches only a and b, once
  // each.
  panel->SetActive(false);
  EXPECT_EQ(TakeCalls(), (Calls{"a.OnDisable", "b.OnDisable"}));
}

TEST_F(CoreTest, ASceneWakesOnlyWhenItsBuilderHasFinished) {
  // Authoring sets fields after adding a component; its callbacks must see them.
  Build([&](Engine& e) {
    Object& o = e.CreateObject("a");
    // The tag is still empty here. A wake inside AddComponent would log ".Awake" instead of
    // "authored.Awake".
    Recorder& r = o.AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    r.tag = "authored";
  });
  EXPECT_EQ(TakeCalls(), (Calls{"authored.Awake", "authored.OnEnable"}));
}

TEST_F(CoreTest, ADisabledComponentGetsNoFrameStepsAndStartsWhenFirstEnabled) {
  Recorder* r = nullptr;
  Build([&](Engine& e) {
    r = &e.CreateObject("a").AddComponent<Recorder>("r");
    // The object is active, so Awake still runs at the end of the build; OnEnable and Start wait
    // for the component itself to be enabled.
    r->SetEnabled(false);
  });
  EXPECT_EQ(TakeCalls(), (Calls{"r.Awake"}));
  RunFor(0.1f);
  EXPECT_EQ(r->frames, 0);
  r->SetEnabled(true);
  Step();
  EXPECT_EQ(TakeCalls(), (Calls{"r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(CoreTest, DestructionIsSeenAtOnceAndCompletedAtTheEndOfTheFrame) {
  Object* o = nullptr;
  Build([&](Engine& e) {
    o = &e.CreateObject("a");
    o->AddComponent<Recorder>("a");
    e.CreateObject("child", o).AddComponent<Recorder>("child");
  });
  Step();
  // Drops the wake and first-frame calls, so the next take shows only what the destruction caused.
  TakeCalls();
  // Both references are taken before Destroy and must read false straight after it, although
  // OnDestroy has not run yet.
  Ref<Recorder> ref = o->GetComponent<Recorder>();
  Ref<Object> child = &o->Child(0);
  engine.Destroy(*o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(child);
  // OnDisable comes at once and child first, while OnDestroy comes at the end of the frame and
  // parent first.
  EXPECT_EQ(TakeCalls(), (Calls{"child.OnDisable", "a.OnDisable"}));
  EXPECT_EQ(engine.Find("a"), nullptr);
  Step();
  EXPECT_EQ(TakeCalls(), (Calls{"a.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(engine.RootCount(), 0u);
}

TEST_F(CoreTest, DestroyingOneComponentLeavesTheRestOfTheObject) {
  Object* o = nullptr;
  Build([&](Engine& e) {
    o = &e.CreateObject("a");
    o->AddComponent<Recorder>("first");
    o->AddComponent<Recorder>("second");
  });
  Ref<Recorder> first = o->GetComponent<Recorder>();
  // Passes the component, not its object. GetComponent skips it at once and returns the second
  // Recorder; the component count is checked after the frame step, which completes the removal.
  engine.Destroy(*first);
  EXPECT_FALSE(first);
  EXPECT_EQ(o->GetComponent<Recorder>()->tag, "second");
  Step();
  EXPECT_EQ(o->ComponentCount(), 1u);
}

// ---------------------------------------------------------------- copies

class Pointing : public Component {
 public:
  // Points below the template's root, so a copy must redirect it to the matching object of its
  // own.
  Ref<Object> inside;
  Ref<Recorder> insideComponent;
  // Points outside the template's subtree, so a copy must keep the same target.
  Ref<Object> outside;
  // Mixes targets inside and outside the template, and the template's root itself, to check that
  // each element is handled separately.
  std::vector<Ref<Object>> list;
};

TEST_F(CoreTest, ACopysInternalReferencesPointIntoTheCopy) {
  Object* templ = nullptr;
  Object* outside = nullptr;
  Build([&](Engine& e) {
    outside = &e.CreateObject("outside");
    templ = &e.CreateObject("template");
    // Keeps the template asleep. The copy starts inactive too, so the log stays empty until the
    // copy is switched on.
    templ->SetActive(false);
    Object& part = e.CreateObject("part", templ);
    Recorder& rec = part.AddComponent<Recorder>("part");
    Pointing& p = templ->AddComponent<Pointing>();
    p.inside = &part;
    p.insideComponent = &rec;
    p.outside = outside;
    p.list = {&part, outside, templ};
  });
  // Changed after the build, so the copy has to take the template's present position.
  templ->SetLocalPosition({1, 2, 3});
  Object& copy = engine.Instantiate(*templ);
  EXPECT_FALSE(copy.activeSelf());  // copies start in the template's active state
  EXPECT_EQ(copy.localPosition(), (Vec3{1, 2, 3}));
  auto* p = copy.GetComponent<Pointing>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->inside.get(), &copy.Child(0));
  EXPECT_EQ(p->insideComponent.get(), copy.Child(0).GetComponent<Recorder>());
  EXPECT_EQ(p->outside.get(), outside);
  EXPECT_EQ(p->list[0].get(), &copy.Child(0));
  EXPECT_EQ(p->list[1].get(), outside);
  EXPECT_EQ(p->list[2].get(), &copy);
  // The template is untouched.
  EXPECT_EQ(templ->GetComponent<Pointing>()->inside.get(), &templ->Child(0));
  // The tag is still in the template, so the copy did not move it out.
  EXPECT_EQ(templ->Child(0).GetComponent<Recorder>()->tag, "part");
  EXPECT_TRUE(g_calls.empty());
  copy.SetActive(true);
  EXPECT_EQ(TakeCalls(), (Calls{"part.Awake", "part.OnEnable"}));
}

// ---------------------------------------------------------------- routines

class Runner : public Component {
 public:
  std::vector<std::string> steps;
  // Each step is recorded after its wait ends, so the last entry tells which wait the routine has
  // passed.
  Routine Waits(float game, float real) {
    steps.push_back("begin");
    co_await WaitForSeconds{game};
    steps.push_back("game");
    co_await WaitForSecondsRealtime{real};
    steps.push_back("real");
  }
  Routine Child() {
    co_await WaitForSeconds{0.5f};
    steps.push_back("child");
  }
  // The nested routine records "child" before this one records "parent"; the NextFrame wait then
  // separates "parent" from "next".
  Routine Parent() {
    co_await Child();
    steps.push_back("parent");
    co_await NextFrame{};
    steps.push_back("next");
  }
  // Has no end of its own, so a test has to stop it from outside. The wait comes before the
  // record, so starting adds nothing and each frame adds one tick.
  Routine Forever() {
    for (;;) {
      co_await NextFrame{};
      steps.push_back("tick");
    }
  }
  // Delayed calls arrive here by name. Returning false says the name is unknown, which ends up as
  // the logged error the "Missing" test looks for.
  bool Call(std::string_view name) override {
    if (name != "Named") return false;
    steps.push_back("named");
    return true;
  }
};

class RoutineTest : public EngineFixture {
 protected:
  Runner* runner = nullptr;
  Object* object = nullptr;
  void SetUp() override {
    Build([&](Engine& e) {
      object = &e.CreateObject("runner");
      runner = &object->AddComponent<Runner>();
    });
  }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenWakesOnTime) {
  runner->StartRoutine(runner->Waits(0.5f, 0.25f));
  EXPECT_EQ(runner->steps, (Calls{"begin"}));
  // Runs 29 of the 30 frames that make up 0.5 s, so the wait is one frame short and the next Step
  // ends it.
  RunFor(0.5f - 1.0f / 60);
  EXPECT_EQ(runner->steps.size(), 1u);
  Step();
  EXPECT_EQ(runner->steps.back(), "game");
  // The real-time wait begins only when the game-time wait has ended, so its 0.25 s is counted
  // from there.
  RunFor(0.25f);
  EXPECT_EQ(runner->steps.back(), "real");
}

TEST_F(RoutineTest, GameTimeWaitsStopUnderTimeScaleZeroAndRealTimeWaitsDoNot) {
  // The zero game-time wait is over after one frame, which leaves the routine inside its real-time
  // wait when the time scale drops to 0.
  runner->StartRoutine(runner->Waits(0, 0.2f));
  Step();
  EXPECT_EQ(runner->steps.back(), "game");
  engine.SetTimeScale(0);
  RunFor(0.2f);
  EXPECT_EQ(runner->steps.back(), "real");
  EXPECT_EQ(engine.deltaTime(), 0);
  // Started while game time stands still: five seconds of frames do not end a 0.1 s wait, and
  // "begin" stays the last step.
  runner->StartRoutine(runner->Waits(0.1f, 0));
  RunFor(5);
  EXPECT_EQ(runner->steps.back(), "begin");
  engine.SetTimeScale(1);
  // No game time passed during the stop, so the whole 0.1 s is still to run.
  RunFor(0.1f);
  EXPECT_EQ(runner->steps.back(), "game");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesInTheFrameItEnds) {
  runner->StartRoutine(runner->Parent());
  RunFor(0.5f);
  // Both entries are present after the same 0.5 s, so the outer routine needed no extra frame to
  // resume.
  EXPECT_EQ(runner->steps, (Calls{"child", "parent"}));
  Step();
  EXPECT_EQ(runner->steps.back(), "next");
}

TEST_F(RoutineTest, EndsWhenItsObjectIsSwitchedOffAndDoesNotComeBack) {
  RoutineHandle h = runner->StartRoutine(runner->Forever());
  Step();
  EXPECT_TRUE(h.IsRunning());
  object->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  object->SetActive(true);
  RunFor(0.1f);
  // The single tick is from the Step before the switch; the frames after switching back on added
  // none.
  EXPECT_EQ(runner->steps, (Calls{"tick"}));
}

TEST_F(RoutineTest, NeverResumesIntoADestroyedComponent) {
  runner->StartRoutine(runner->Forever());
  // Leaves a delayed call pending beside the waiting routine, so destruction has to drop both. The
  // later RunFor passes the time at which the call was due.
  runner->Invoke("Named", 0.1f);
  Step();
  engine.Destroy(*object);
  RunFor(0.5f);  // the sanitizer build catches any resume into freed memory
  EXPECT_EQ(engine.RootCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectDoesNothing) {
  object->SetActive(false);
  // Even the part before the first wait is skipped: "begin" is not recorded.
  RoutineHandle h = runner->StartRoutine(runner->Waits(0, 0));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(runner->steps.empty());
}

TEST_F(RoutineTest, StoppedRoutineNoLongerRuns) {
  RoutineHandle h = runner->StartRoutine(runner->Forever());
  Step();
  runner->StopRoutine(h);
  RunFor(0.1f);
  EXPECT_EQ(runner->steps, (Calls{"tick"}));
}

TEST_F(RoutineTest, DelayedCallRunsTheNamedOperationOnceAfterItsTime) {
  runner->Invoke("Named", 7);
  // Stops one frame before the seven seconds are up, 419 frames of 420. The extra second after the
  // next Step shows that the call does not repeat.
  RunFor(7 - 1.0f / 60);
  EXPECT_TRUE(runner->steps.empty());
  Step();
  RunFor(1);
  EXPECT_EQ(runner->steps, (Calls{"named"}));
}

TEST_F(RoutineTest, DelayedCallIsDroppedWhenTheObjectGoesAway) {
  runner->Invoke("Named", 1);
  RunFor(0.5f);
  // Switching off drops the call for good. Switching on again does not restore it, although the
  // following second runs past its due time.
  object->SetActive(false);
  object->SetActive(true);
  RunFor(1);
  EXPECT_TRUE(runner->steps.empty());
}

TEST_F(RoutineTest, DelayedCallOfAnUnknownOperationLogsAnError) {
  runner->Invoke("Missing", 0);
  RunFor(0.1f);
  EXPECT_TRUE(log.Contains("Invoke: no operation named \"Missing\""));
}

// ---------------------------------------------------------------- scenes

// A service that survives scene loads: the first instance keeps itself, later copies remove
// themselves as soon as they are created.
class Service : public Component {
 public:
  // Static, so it does not belong to any one scene or engine. As a weak reference it does not keep
  // the service alive.
  static inline Ref<Service> Instance;
  int id = 0;
  void Awake() override {
    if (Instance && Instance.get() != this) {
      engine().Destroy(object());
      // Destruction completes only at the end of the frame, so the duplicate is still running here
      // and would otherwise take over Instance.
      return;
    }
    Instance = this;
    // Without this the first service would go with its scene at the next load.
    engine().DontDestroyOnLoad(object());
  }
};

class SceneTest : public EngineFixture {
 protected:
  std::vector<std::string> loaded;
  void SetUp() override {
    g_calls.clear();
    for (int i = 0; i < 2; ++i) {
      std::string name = i == 0 ? "Launch" : "Menu";
      // Captures name and i by value, because the builder runs at load time, when the loop's
      // variables are gone. The id, 0 for Launch and 1 for Menu, tells which scene a service came
      // from.
      engine.AddScene(name, [name, i](Engine& e) {
        Object& s = e.CreateObject("service");
        s.AddComponent<Service>().id = i;
        e.CreateObject(name).AddComponent<Recorder>(name + "1");
        e.CreateObject(name + "b").AddComponent<Recorder>(name + "2");
      });
    }
    engine.AddSceneLoadedListener([this](const std::string& n) { loaded.push_back(n); });
  }
};

TEST_F(SceneTest, ServiceKeepsItsFirstInstanceAcrossLoads) {
  // With no scene loaded yet this takes effect at once, whereas the load of "Menu" below has to
  // wait for a frame.
  engine.LoadScene(0);
  Ref<Service> first = Service::Instance;
  ASSERT_TRUE(first);
  engine.LoadScene("Menu");
  EXPECT_EQ(engine.activeSceneName(), "Launch");  // a later load waits for the frame's end
  Step();
  EXPECT_EQ(Service::Instance.get(), first.get());
  EXPECT_EQ(first->id, 0);
  std::vector<Service*> services;
  engine.FindObjectsOfType(services);
  // Menu built a service of its own with id 1; only the one from Launch is left.
  EXPECT_EQ(services, (std::vector<Service*>{first.get()}));
  EXPECT_EQ(engine.Find("Launch"), nullptr);
  EXPECT_NE(engine.Find("Menu"), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_EQ(loaded, (Calls{"Launch", "Menu"}));
}

TEST_F(SceneTest, PlainLoadInsideAFrameSwitchesAtItsEnd) {
  engine.LoadScene(0);
  Step();
  TakeCalls();
  Object* launch = engine.Find("Launch");
  ASSERT_NE(launch, nullptr);
  // Runner records into its own steps, not the shared log, so it adds nothing to the calls
  // expected below.
  launch->AddComponent<Runner>().Invoke("x", 0);  // exercise a routine across the load
  // Asked for outside any frame, the load still waits for the end of the next one.
  engine.LoadScene(1);
  EXPECT_EQ(engine.activeSceneName(), "Launch");
  Step();
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  // The old scene gets its full frame first, then all its OnDisable calls, then all its OnDestroy
  // calls, and only then does the new scene wake. Menu's Start calls belong to the next frame.
  EXPECT_EQ(TakeCalls(), (Calls{"Launch1.Update", "Launch2.Update", "Launch1.OnDisable",
                                "Launch2.OnDisable", "Launch1.OnDestroy", "Launch2.OnDestroy",
                                "Menu1.Awake", "Menu1.OnEnable", "Menu2.Awake", "Menu2.OnEnable"}));
}

TEST_F(SceneTest, AsyncLoadReportsProgressThenDoneAndTheNewSceneStartsInOrder) {
  engine.LoadScene(0);
  auto load = engine.LoadSceneAsync("Menu");
  ASSERT_TRUE(load);
  std::vector<float> progress;
  int frames = 0;
  // The limit of 100 frames ends the test if the load never completes.
  while (!load->isDone() && frames < 100) {
    // Sampled before each step, so the list includes the starting value. The sorted check below
    // allows equal neighbours but no step backwards.
    progress.push_back(load->progress());
    Step();
    ++frames;
  }
  ASSERT_TRUE(load->isDone());
  EXPECT_EQ(load->progress(), 1);
  EXPECT_EQ(frames, Engine::kAsyncLoadFrames + 1);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  // Drops the calls made during the load, so the next frame shows only the new scene's Starts
  // followed by its Updates.
  TakeCalls();
  Step();
  EXPECT_EQ(TakeCalls(), (Calls{"Menu1.Start", "Menu2.Start", "Menu1.Update", "Menu2.Update"}));
}

TEST_F(SceneTest, LoadingAnUnknownSceneLogsAnErrorAndKeepsTheCurrentOne) {
  engine.LoadScene(0);
  engine.LoadScene("Nowhere");
  // Only indexes 0 and 1 were added, so 9 gives a null operation instead of one that never
  // finishes.
  EXPECT_EQ(engine.LoadSceneAsync(std::size_t{9}), nullptr);
  EXPECT_EQ(engine.activeSceneName(), "Launch");
  EXPECT_TRUE(log.Contains("LoadScene: no scene named \"Nowhere\" in the build list"));
}

TEST_F(CoreTest, QueryReturnsLiveComponentsInTreeOrder) {
  // Holds a, a1 and c: a child comes before the next root, while the inactive object's component
  // and the disabled one are left out.
  std::vector<Recorder*> expected;
  Build([&](Engine& e) {
    Object& a = e.CreateObject("a");
    expected.push_back(&a.AddComponent<Recorder>("a"));
    Object& hidden = e.CreateObject("hidden", &a);
    hidden.AddComponent<Recorder>("hidden");
    hidden.SetActive(false);
    expected.push_back(&e.CreateObject("a1", &a).AddComponent<Recorder>("a1"));
    e.CreateObject("b").AddComponent<Recorder>("off").SetEnabled(false);
    expected.push_back(&e.CreateObject("c").AddComponent<Recorder>("c"));
  });
  std::vector<Recorder*> found;
  engine.FindObjectsOfType(found);
  EXPECT_EQ(found, expected);
}

// ---------------------------------------------------------------- transforms and time

TEST_F(CoreTest, ReparentingKeepsTheWorldPositionOrTheLocalOne) {
  Object *rack = nullptr, *item = nullptr;
  Build([&](Engine& e) {
    rack = &e.CreateObject("rack");
    rack->SetLocalPosition({2, 1, 0});
    rack->SetLocalScale({2, 2, 1});
    item = &e.CreateObject("item");
    item->SetLocalPosition({4, 3, 0});
  });
  item->SetParent(rack);
  EXPECT_EQ(item->WorldPosition(), (Vec3{4, 3, 0}));
  // The local position undoes the rack's offset and then its scale: (4,3) less (2,1) is (2,2), and
  // divided by 2 gives (1,1).
  EXPECT_EQ(item->localPosition(), (Vec3{1, 1, 0}));
  // With false the local position (1,1,0) is kept, and without a parent it is also the world
  // position.
  item->SetParent(nullptr, false);
  EXPECT_EQ(item->WorldPosition(), (Vec3{1, 1, 0}));
}

TEST_F(CoreTest, RunForCountsWholeFramesAndAShortLastOne) {
  EXPECT_EQ(RunFor(1), 60);
  EXPECT_NEAR(engine.time(), 1, 1e-5);
  // Three frames of 0.04, 0.04 and 0.02 s, which brings the total from 60 to 63.
  EXPECT_EQ(RunFor(0.1f, 0.04f), 3);
  EXPECT_NEAR(engine.time(), 1.1, 1e-5);
  EXPECT_EQ(engine.frameCount(), 63);
}

struct CountingSystem : System {
  explicit CountingSystem(Engine&) {}
  int frames = 0;
  void AfterRoutines(Engine&) override { ++frames; }
};

TEST_F(CoreTest, AnOwnedSystemIsMadeOnceAndStepsWithEveryFrame) {
  CountingSystem& system = engine.Get<CountingSystem>();
  EXPECT_EQ(&engine.Get<CountingSystem>(), &system);
  RunFor(0.1f);
  EXPECT_EQ(system.frames, 6);
}

TEST_F(CoreTest, TasksPostedFromOtherThreadsRunOnTheMainThreadInOrder) {
  std::vector<int> seen;
  const auto main = std::this_thread::get_id();
  bool onMain = true;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      engine.Post([&, i] {
        // Once one task has run on another thread the flag stays false, whatever the later ones
        // do.
        onMain = onMain && std::this_thread::get_id() == main;
        seen.push_back(i);
      });
  });
  // After the join all three tasks have been posted, so the empty list shows that they wait for a
  // frame step. It also means the worker no longer touches the captured locals.
  worker.join();
  EXPECT_TRUE(seen.empty());
  Step();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class RackProbe : public Component {};
class LevelProbe : public Component {
 public:
  std::size_t racksSeenAtAwake = 0;
  // Queries from inside the parent's own wake, so the count shows whether its children already
  // count as active at that point.
  void Awake() override {
    std::vector<RackProbe*> racks;
    engine().FindObjectsOfType(racks);
    racksSeenAtAwake = racks.size();
  }
};

TEST_F(CoreTest, AParentWakingFirstFindsItsChildrenActiveInTheScene) {
  Object* level = nullptr;
  Build([&](Engine& e) {
    level = &e.CreateObject("level");
    level->SetActive(false);
    level->AddComponent<LevelProbe>();
    e.CreateObject("rack0", level).AddComponent<RackProbe>();
    e.CreateObject("rack1", level).AddComponent<RackProbe>().SetEnabled(false);
    e.CreateObject("elsewhere").AddComponent<RackProbe>();
  });
  level->SetActive(true);
  // The two are rack0 and the one elsewhere; rack1's probe is disabled and is left out.
  EXPECT_EQ(level->GetComponent<LevelProbe>()->racksSeenAtAwake, 2u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(OpenURLTest, OnlyWebAddressesReachTheOpenerAndOthersAreRefusedByName) {
  LogCapture log;
  AppServices app;
  std::vector<std::string> opened;
  // Stands in for the platform's opener, so the test records addresses without opening anything.
  app.urlOpener = [&](std::string_view url) { opened.emplace_back(url); };
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme may be in capitals, but an empty host, a space, a line break or anything in front
  // of the scheme is refused.
  const Case cases[] = {{"https://play.google.com/store/apps/details?id=a.b", true},
                        {"HTTP://example.com", true},
                        {"", false},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"https://", false},
                        {"https:///path", false},
                        {"https://a.com/ b", false},
                        {"https://a.com/\n--help", false},
                        {"-https://a.com", false},
                        {"mailto:a@b.c", false}};
  for (const Case& c : cases) {
    log.Clear();
    opened.clear();
    app.OpenURL(c.url);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    // The separate check must agree with what OpenURL did for the same address.
    EXPECT_EQ(IsWebAddress(c.url), c.opens) << c.url;
    if (!c.opens) {
      // Stops the test when the count is wrong, because the next lines read the first entry.
      ASSERT_EQ(log.lines().size(), 1u) << c.url;
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      EXPECT_NE(log.lines()[0].text.find("refused"), std::string::npos);
    }
  }
  log.Clear();
  // The control byte 1 between x and y appears as a question mark in the log line.
  app.OpenURL("file:///x\x01y");
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "OpenURL: refused \"file:///x?y\": only http and https addresses open"}));
}

TEST(OpenURLTest, WithoutAnOpenerTheAddressIsOnlyLogged) {
  LogCapture log;
  AppServices app;
  // No opener is set, so the one log line is the whole effect.
  app.OpenURL(app.StorePageAddress());
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{
                "OpenURL https://play.google.com/store/apps/details?id=com.shelfsort.game"}));
}

}  // namespace
}  // namespace engine

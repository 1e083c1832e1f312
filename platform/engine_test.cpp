// Engine core behaviour: callback order, routines, weak refs, copies, scenes and time.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/testing/engine_fixture.h"

namespace engine {
namespace {

std::vector<std::string> g_calls;

// Records every callback it gets as "<tag>.<callback>".
class Recorder : public Component {
 public:
  explicit Recorder(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;
  int frames = 0;
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override { ++frames; }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};

class CoreTest : public EngineFixture {
 protected:
  void SetUp() override { g_calls.clear(); }
};

TEST_F(CoreTest, SwitchingOnASubtreeWakesParentsFirstAndStartsLater) {
  Object* level = nullptr;
  Build([&](Engine& e) {
    level = &e.CreateObject("level");
    level->SetActive(false);
    level->AddComponent<Recorder>("level");
    Object& rack = e.CreateObject("rack", level);
    rack.AddComponent<Recorder>("rack");
  });
  EXPECT_TRUE(g_calls.empty());
  level->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"level.Awake", "level.OnEnable", "rack.Awake",
                                               "rack.OnEnable"}));
  g_calls.clear();
  Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"level.Start", "rack.Start"}));
}

}  // namespace
}  // namespace engine

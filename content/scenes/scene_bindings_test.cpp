// Every scene of the game's build list binds its buttons to operations their targets have:
// a dangling binding fails here instead of silently on a press.
#include <gtest/gtest.h>

#include "content/scenes/game_scenes.h"
#include "platform/present/scene_kit.h"
#include "platform/testing/engine_fixture.h"

namespace content {
namespace {

class SceneBindingsTest : public engine::EngineFixture {};

TEST_F(SceneBindingsTest, EverySceneBindsItsButtonsToRealOperations) {
  AddGameScenes(engine);
  ASSERT_GT(engine.SceneCount(), 0u);
  for (std::size_t i = 0; i < engine.SceneCount(); ++i) {
    engine.LoadScene(i);
    Step();
    Step();
    for (const engine::DanglingBinding& d : engine::FindDanglingBindings(engine))
      ADD_FAILURE() << "scene " << engine.activeSceneName() << ": button \"" << d.button
                    << "\" is bound to \"" << d.operation << "\""
                    << (d.targetMissing ? ", whose target is missing" : ", which it lacks");
  }
  for (const auto& line : log.lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace content

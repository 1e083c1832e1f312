// The demo scene: dragging goods, the button's text, the fill bar, and the headless run that
// saves its screenshot.
#include "app/demo_scene.h"

#include <gtest/gtest.h>

#include "platform/testing/engine_fixture.h"

namespace app {
namespace {

class DemoSceneTest : public engine::EngineFixture {};

TEST_F(DemoSceneTest, Builds) {
  Build(BuildDemoScene);
  Step();
  EXPECT_NE(engine.Find("Goods 0"), nullptr);
}

}  // namespace
}  // namespace app

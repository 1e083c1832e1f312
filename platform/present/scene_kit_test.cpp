// The binding check: a button bound to an operation its target lacks, or to a target that is
// gone, is found when the scene is built and named in one error line.
#include "platform/present/scene_kit.h"

#include <gtest/gtest.h>

#include "platform/present/button.h"
#include "platform/present/present_fixture.h"

namespace engine {
namespace {

class SceneKitTest : public PresentFixture {};

TEST_F(SceneKitTest, DanglingBindingsAreFoundAlsoOnSwitchedOffPanelsAndLogged) {
  engine.AddScene("Menu", CheckedScene([](Engine& e) {
                    Object& canvas = CanvasRoot(e);
                    auto& probe = e.CreateObject("Probe").AddComponent<PressProbe>();
                    AddButton(UiElement(e, canvas, "Good", {100, 100}, {50, 50}), probe, "Hit");
                    Object& panel = UiElement(e, canvas, "Panel", {0, 0}, {10, 10});
                    panel.SetActive(false);
                    AddButton(UiElement(e, panel, "Typo", {0, 0}, {10, 10}), probe, "Hti");
                    Object& gone = e.CreateObject("Gone");
                    auto& lost = gone.AddComponent<PressProbe>();
                    AddButton(UiElement(e, canvas, "Orphan", {0, 0}, {10, 10}), lost, "Hit");
                    e.Destroy(gone);
                  }));
  engine.LoadScene("Menu");
  Step();
  const std::vector<DanglingBinding> found = FindDanglingBindings(engine);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].button, "Typo");
  EXPECT_EQ(found[0].operation, "Hti");
  EXPECT_FALSE(found[0].targetMissing);
  EXPECT_EQ(found[1].button, "Orphan");
  EXPECT_TRUE(found[1].targetMissing);
  EXPECT_EQ(log.Texts(),
            (std::vector<std::string>{"Button \"Typo\": no operation named \"Hti\"",
                                      "Button \"Orphan\": the target of \"Hit\" is missing"}));
  for (const auto& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Error);
}

TEST_F(SceneKitTest, AButtonMadeByTheKitTakesThePointerAndCallsItsOperation) {
  PressProbe* probe = nullptr;
  Build([&](Engine& e) {
    Object& canvas = CanvasRoot(e);
    probe = &e.CreateObject("Probe").AddComponent<PressProbe>();
    Object& button = UiElement(e, canvas, "Play", {540, 300}, {200, 100});
    AddImage(button, nullptr, {1, 0, 0, 1});
    AddButton(button, *probe, "Hit");
  });
  Tap({540, 300});
  EXPECT_EQ(probe->calls, 1);
  EXPECT_EQ(CheckButtonBindings(engine), 0);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine

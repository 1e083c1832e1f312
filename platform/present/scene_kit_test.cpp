// The binding check: a button bound to an operation its target lacks, or to a target that is
// gone, is found when the scene is built and named in one error line.
#include "platform/present/scene_kit.h"

#include <gtest/gtest.h>

#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/present_fixture.h"
#include "platform/present/rect_transform.h"
#include "platform/present/sprite_renderer.h"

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

// A 9:16 scene laid out for 9:19.5 (2340 high) and back: the top strip keeps its margin, the
// bottom button its place, a full cover and a switched-off popup take the height, the world's
// backdrop grows while its goods keep their pixels; and the way back ends where it began,
// with an element the game moved itself keeping its own offset.
TEST_F(SceneKitTest, FitScreenHeightKeepsEdgesAndGoesBackWithoutDrift) {
  Object& cameraObject = engine.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 9.6f;  // 100 pixels per unit at 1920
  Object& backdrop = engine.CreateObject("Backdrop");
  SpriteRenderer& back = AddSprite(backdrop, nullptr, {10.8f, 19.2f}, kDefaultSortingLayer);
  Object& goods = engine.CreateObject("Goods");
  SpriteRenderer& item = AddSprite(goods, nullptr, {1, 1}, kDefaultSortingLayer);
  Object& canvas = CanvasRoot(engine);
  Object& strip = UiElement(engine, canvas, "Strip", {540, 1920 - 90}, {1080, 180});
  Object& label = UiElement(engine, strip, "Label", {0, 10}, {300, 60});
  Object& button = UiElement(engine, canvas, "Button", {540, 200}, {400, 150});
  Object& cover = UiElement(engine, canvas, "Cover", {540, 960}, {1080, 1920});
  Object& popup = UiElement(engine, canvas, "Popup", {540, 960}, {1080, 1920});
  Object& dimmer = UiElement(engine, popup, "Dimmer", {0, 0}, {1080, 1920});
  Object& card = UiElement(engine, popup, "Card", {0, 40}, {900, 700});
  popup.SetActive(false);
  Step();

  FitScreenHeight(engine, 2340);
  EXPECT_EQ(engine.app().screenHeight, 2340);
  EXPECT_FLOAT_EQ(strip.localPosition().y, 2340 - 90);
  EXPECT_FLOAT_EQ(label.localPosition().y, 10);
  EXPECT_FLOAT_EQ(button.localPosition().y, 200);
  for (Object* full : {&cover, &popup}) {
    EXPECT_FLOAT_EQ(full->localPosition().y, 1170) << full->name();
    EXPECT_FLOAT_EQ(full->GetComponent<RectTransform>()->size.y, 2340) << full->name();
  }
  EXPECT_FLOAT_EQ(dimmer.GetComponent<RectTransform>()->size.y, 2340);
  EXPECT_FLOAT_EQ(dimmer.localPosition().y, 0);
  EXPECT_FLOAT_EQ(card.localPosition().y, 40);
  EXPECT_FLOAT_EQ(card.GetComponent<RectTransform>()->size.y, 700);
  EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 100);
  EXPECT_FLOAT_EQ(back.size.y, 23.4f);
  EXPECT_FLOAT_EQ(item.size.y, 1);

  // The game slides the button up 50 while the screen is long; at 16:9 again that stays.
  button.SetLocalPosition({540, 250, 0});
  FitScreenHeight(engine, 2100);
  FitScreenHeight(engine, 1920);
  EXPECT_FLOAT_EQ(strip.localPosition().y, 1920 - 90);
  EXPECT_FLOAT_EQ(button.localPosition().y, 250);
  EXPECT_FLOAT_EQ(cover.localPosition().y, 960);
  EXPECT_FLOAT_EQ(popup.GetComponent<RectTransform>()->size.y, 1920);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 9.6f);
  EXPECT_FLOAT_EQ(back.size.y, 19.2f);
}

}  // namespace
}  // namespace engine

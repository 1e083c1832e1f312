// The demo scene: dragging goods, the button's text, the fill bar, the headless run that saves
// its screenshot, and a drag made of the window system's own mouse events.
#include "app/demo_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "app/app_runner.h"
#include "app/demo_showcase.h"
#include "platform/present/audio_system.h"
#include "platform/present/camera.h"
#include "platform/present/image.h"
#include "platform/present/input.h"
#include "platform/present/particle_system.h"
#include "platform/present/renderer.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/sdl/window_backend.h"
#include "platform/sdl/window_events.h"
#include "platform/testing/engine_fixture.h"

namespace app {
namespace {

using namespace engine;

class DemoSceneTest : public EngineFixture {
 protected:
  void SetUp() override {
    AddDemoScene(engine);
    engine.LoadScene(kDemoSceneName);
    Step();
  }
  Object& Goods(int i) { return *engine.Find("Goods " + std::to_string(i)); }
  Vec2 ScreenOf(const Object& o) {
    const Vec3 s = Camera::Main(engine)->WorldToScreenPoint(o.WorldPosition());
    return {s.x, s.y};
  }
  const std::string& StatusText() {
    return engine.Find("Canvas")->FindChild("Status")->GetComponent<Text>()->text;
  }
};

TEST_F(DemoSceneTest, APressedGoodsItemFollowsThePointerOverEverythingWithABurstAndAClick) {
  Object& goods = Goods(1);
  const Vec3 before = goods.WorldPosition();
  const Vec2 at = ScreenOf(goods);
  Input& input = engine.Get<Input>();
  SpriteRenderer& sprite = *goods.GetComponent<SpriteRenderer>();

  input.PointerDown({at.x + 20, at.y - 10});  // off-centre: the item keeps its grip point
  Step();
  EXPECT_EQ(sprite.sortingLayerName(), "Draging");
  EXPECT_TRUE(engine.Find("Effects")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(engine.Get<AudioSystem>().recording().PlayCount("click"), 1);

  input.PointerMove({at.x + 220, at.y + 290});
  Step();
  input.PointerUp({at.x + 220, at.y + 290});
  Step();
  const Vec3 after = goods.WorldPosition();
  EXPECT_NEAR(after.x - before.x, 2.0f, 1e-3f);  // 100 screen pixels per world unit
  EXPECT_NEAR(after.y - before.y, 3.0f, 1e-3f);
  EXPECT_EQ(sprite.sortingLayerName(), "FrontLayer");

  input.PointerMove({0, 0});
  Step();
  EXPECT_EQ(goods.WorldPosition(), after) << "a released item stays where it was dropped";
  EXPECT_EQ(Goods(0).WorldPosition().x, -3.0f) << "the other goods never moved";
}

TEST_F(DemoSceneTest, TheButtonCountsItsClicksInTheStatusText) {
  Input& input = engine.Get<Input>();
  EXPECT_EQ(StatusText(), "Not clicked yet");
  for (int i = 0; i < 2; ++i) {
    input.PointerDown({540, 300});
    Step();
    input.PointerUp({560, 310});
    Step();
  }
  EXPECT_EQ(StatusText(), "Clicked 2 times");

  input.PointerDown({540, 300});  // a press that leaves the button is no click
  Step();
  input.PointerUp({540, 900});
  Step();
  EXPECT_EQ(StatusText(), "Clicked 2 times");
}

TEST_F(DemoSceneTest, TheShowcasePopsItsTitleFliesCoinsAndOpensAndClosesBothPopups) {
  Object& canvas = *engine.Find("Canvas");
  RunFor(1.5f);
  for (const char* letter : {"Letter S", "Letter H", "Letter T"})
    EXPECT_EQ(canvas.FindChild(letter)->localScale().x, 1) << letter;
  Object& scale = *canvas.FindChild("ScalePopup");
  Object& slide = *canvas.FindChild("SlideHolder")->FindChild("SlidePopup");
  RunFor(kShowcaseScalePopupAt + 0.7f - 1.5f);
  EXPECT_TRUE(scale.activeSelf());
  EXPECT_EQ(canvas.FindChild("CoinCounter")->FindChild("CoinText")->GetComponent<Text>()->text,
            "18");  // three flights of six
  RunFor(kShowcaseSlidePopupAt + 0.8f - (kShowcaseScalePopupAt + 0.7f));
  EXPECT_FALSE(scale.activeSelf());
  EXPECT_TRUE(slide.activeSelf());
  EXPECT_EQ(slide.localPosition().x, 0);
  RunFor(kShowcaseLoop - (kShowcaseSlidePopupAt + 0.8f));
  EXPECT_FALSE(slide.activeSelf());
  EXPECT_EQ(slide.localPosition().x, 1000);
}

TEST_F(DemoSceneTest, TheBarFillsOverItsPeriodAndStartsAgain) {
  Image& bar = *engine.Find("Canvas")->FindChild("Fill")->GetComponent<Image>();
  RunFor(kDemoFillPeriod / 2);
  EXPECT_NEAR(bar.fillAmount(), 0.5f, 0.02f);
  RunFor(kDemoFillPeriod / 2 + 0.1f);
  EXPECT_LT(bar.fillAmount(), 0.1f);
}

std::uint32_t PngPixel(const std::string& path, int x, int y) {
  return engine::window_events::PngPixel(path, x, y).value_or(0);
}

TEST(DemoRunTest, AHeadlessRunSavesTheFrameAtTheAskedTime) {
  const std::string path =
      ::testing::TempDir() + "demo_run_test_" + std::to_string(::getpid()) + ".png";
  std::ostringstream out, err;
  ASSERT_EQ(Main({"--demo", "--headless", "--seed", "7", "--screenshot", path, "--at", "1.5"}, out,
                 err, {}),
            0)
      << err.str();
  EXPECT_NE(out.str().find("frame 90"), std::string::npos) << out.str();
  EXPECT_EQ(PngPixel(path, 2, 2), 0xFF1F3345u) << "the camera's background";
  EXPECT_EQ(PngPixel(path, 180, 810), 0xFFF58C33u) << "the button's face";
  // At 1.5 s of a 3 s period the bar is half full: filled at a quarter, empty at three quarters.
  EXPECT_EQ(PngPixel(path, 135, 190), 0xFF59CCF2u);
  EXPECT_EQ(PngPixel(path, 405, 190), 0xFF1A2633u);
  std::remove(path.c_str());
}

// Found before the run starts, as any other bad flag.
TEST(DemoRunTest, AScreenshotThatCannotBeSavedStopsTheRunBeforeItStarts) {
  std::ostringstream out, err;
  EXPECT_EQ(
      Main({"--headless", "--frames", "3", "--screenshot", "/nonexistent-dir/x.png"}, out, err, {}),
      kUsageExitCode);
  EXPECT_NE(err.str().find("--screenshot: cannot write '/nonexistent-dir/x.png'"),
            std::string::npos)
      << err.str();
}

// The window system's own mouse events through the window backend, as a player's mouse makes them.
// Set DEMO_SHOT_DIR to keep screenshots of the window before and after the drag.
TEST(DemoWindowTest, AMouseDragInTheWindowMovesAGoodsItem) {
  LogCapture log;
  Engine engine;
  std::string why;
  auto window = WindowBackend::Open(engine, WindowSettings{}, why);
  ASSERT_NE(window, nullptr) << why;
  Renderer& renderer = engine.Get<Renderer>();
  renderer.SetBackend(window.get());
  AddDemoScene(engine);
  engine.LoadScene(kDemoSceneName);
  auto frame = [&] {
    window->PumpEvents();
    engine.Step(1.0f / 60);
  };
  frame();

  const char* dir = std::getenv("DEMO_SHOT_DIR");
  auto shot = [&](const char* name) {
    if (dir) {
      EXPECT_TRUE(window->SaveScreenshot(renderer.drawList(), std::string(dir) + "/" + name));
    }
  };
  shot("window_before.png");

  Object& goods = *engine.Find("Goods 2");
  const Vec3 before = goods.WorldPosition();
  const Vec3 s = Camera::Main(engine)->WorldToScreenPoint(before);
  // The drag runs in screen pixels, mapped to whatever window the window system gave us.
  auto at = [&](float dx, float dy) { return window->ScreenToWindow({s.x + dx, s.y + dy}); };
  window_events::MouseMove(*window, at(0, 0));
  for (int i = 0; i < 10; ++i) frame();
  window_events::MouseDown(*window, at(0, 0));
  frame();
  for (int i = 1; i <= 10; ++i) {
    window_events::MouseMove(*window, at(-20.0f * float(i), -30.0f * float(i)));
    frame();
  }
  shot("window_dragging.png");
  window_events::MouseUp(*window, at(-200, -300));
  frame();
  for (int i = 0; i < 30; ++i) frame();
  shot("window_after.png");

  const Vec3 after = goods.WorldPosition();
  EXPECT_NEAR(after.x - before.x, -2.0f, 0.03f);  // 100 screen pixels a world unit
  EXPECT_NEAR(after.y - before.y, -3.0f, 0.03f);
  renderer.SetBackend(nullptr);
}

}  // namespace
}  // namespace app

// The window backend: window points land on the logical screen, one pointer from mouse or first
// finger, and a window screenshot holds what was drawn.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/present/input.h"
#include "platform/present/scene_kit.h"
#include "platform/sdl/display_probe.h"
#include "platform/testing/engine_fixture.h"
#include "platform/testing/log_capture.h"

namespace engine {
namespace {

TEST(MapWindowPointTest, WindowPointsLandOnTheLogicalScreen) {
  struct Case {
    const char* what;
    Vec2 point, window, output, expected;
  };
  const Vec2 logical{1080, 1920};
  const Case cases[] = {
      {"top-left corner", {0, 0}, {540, 960}, {540, 960}, {0, 1920}},
      {"bottom-right corner", {540, 960}, {540, 960}, {540, 960}, {1080, 0}},
      {"centre", {270, 480}, {540, 960}, {540, 960}, {540, 960}},
      {"high-DPI: twice the pixels, same points",
       {270, 240},
       {540, 960},
       {1080, 1920},
       {540, 1440}},
      {"wide window: bars left and right", {540, 480}, {1080, 960}, {1080, 960}, {540, 960}},
      {"wide window: the left edge of the screen", {270, 960}, {1080, 960}, {1080, 960}, {0, 0}},
      {"wide window: a point on the bar is off the screen",
       {100, 480},
       {1080, 960},
       {1080, 960},
       {-340, 960}},
      {"tall window: bars above and below", {270, 100}, {540, 1160}, {540, 1160}, {540, 1920}},
  };
  for (const Case& c : cases) {
    const Vec2 got = MapWindowPoint(c.point, c.window, c.output, logical);
    EXPECT_NEAR(got.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 0.01f) << c.what;
  }
}

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class WindowBackendTest : public EngineFixture {
 protected:
  void SetUp() override {
    std::string why;
    window = WindowBackend::Open(engine, WindowSettings{}, why);
    ASSERT_NE(window, nullptr) << why;
  }
  void TearDown() override { window.reset(); }

  void Send(SDL_Event e) {
    SDL_PushEvent(&e);
    ASSERT_TRUE(window->PumpEvents());
    Step();
  }

  // A red fill `redWidth` screen pixels wide from the left, over a blue clear colour.
  static DrawList RedOverBlue(float redWidth) {
    DrawList list;
    list.clear = {0, 0, 1, 1};
    DrawItem fill;
    fill.kind = DrawItem::Kind::Fill;
    fill.rect = {0, 0, redWidth, 1920};
    fill.tint = {1, 0, 0, 1};
    list.items = {fill};
    return list;
  }

  // The window's screenshot of the list, read back from its file (empty if that failed).
  struct Shot {
    int width = 0;
    std::vector<Uint32> pixels;  // 0xAARRGGBB, a row after another
    Uint32 At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
  };
  Shot ScreenshotOf(const DrawList& list, const std::string& name) {
    Shot result;
    const std::string path = ::testing::TempDir() + name;
    if (!window->SaveScreenshot(list, path)) return result;
    SDL_Surface* shot = IMG_Load(path.c_str());
    std::remove(path.c_str());
    if (!shot) return result;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    if (!argb) return result;
    result.width = argb->w;
    for (int y = 0; y < argb->h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                        y * argb->pitch);
      result.pixels.insert(result.pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return result;
  }

  std::unique_ptr<WindowBackend> window;
};

TEST_F(WindowBackendTest, MouseDrivesThePointerInScreenPixels) {
  Input& input = engine.Get<Input>();
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720));
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_NEAR(input.pointerPosition().x, 270, 0.01f);
  EXPECT_NEAR(input.pointerPosition().y, 480, 0.01f);
  Send(MouseButton(SDL_MOUSEBUTTONUP, 405, 240));
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_NEAR(input.pointerPosition().x, 810, 0.01f);
  EXPECT_NEAR(input.pointerPosition().y, 1440, 0.01f);
}

TEST_F(WindowBackendTest, OnlyTheFirstFingerIsThePointerAndTouchIsNotAlsoAMouse) {
  Input& input = engine.Get<Input>();
  Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.pointerHeld()) << "a mouse event made from a touch must be ignored";

  Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_NEAR(input.pointerPosition().x, 540, 0.5f);
  EXPECT_NEAR(input.pointerPosition().y, 960, 0.5f);

  Send(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
  Send(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  Send(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
  EXPECT_TRUE(input.pointerHeld()) << "a second finger must not move or release the pointer";
  EXPECT_NEAR(input.pointerPosition().x, 540, 0.5f);

  Send(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f));
  EXPECT_NEAR(input.pointerPosition().x, 270, 0.5f);
  EXPECT_NEAR(input.pointerPosition().y, 480, 0.5f);
  Send(MouseButton(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_TRUE(input.pointerHeld());
  Send(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  EXPECT_FALSE(input.pointerHeld());
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(id);
  return e;
}

// Losing the focus, or the window going out of sight (a browser tab sent to the background),
// mid-press: the release would never come, so the press ends where it was.
TEST_F(WindowBackendTest, LosingFocusOrSightMidPressReleasesThePointer) {
  Input& input = engine.Get<Input>();
  for (SDL_WindowEventID id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN}) {
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));
    ASSERT_TRUE(input.pointerHeld());
    Send(WindowEvent(id));
    EXPECT_FALSE(input.pointerHeld()) << "window event " << int(id);

    Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    ASSERT_TRUE(input.pointerHeld());
    Send(WindowEvent(id));
    EXPECT_FALSE(input.pointerHeld()) << "window event " << int(id);
  }
}

// The loop measures each frame, except the first one after the window comes back into sight:
// the time it was away is not played, that frame is one plain 1/60 s.
TEST_F(WindowBackendTest, TheFrameAfterTheWindowIsShownAgainIsOnePlainFrame) {
  const auto oneFrame = [] { return false; };  // Run returns after one frame
  window->Run(oneFrame);
  window->Run(oneFrame);
  EXPECT_NE(engine.deltaTime(), float(1.0 / 60.0)) << "a measured frame";

  SDL_Event hidden = WindowEvent(SDL_WINDOWEVENT_HIDDEN);
  SDL_Event shown = WindowEvent(SDL_WINDOWEVENT_SHOWN);
  SDL_PushEvent(&hidden);
  SDL_PushEvent(&shown);
  window->Run(oneFrame);
  EXPECT_EQ(engine.deltaTime(), float(1.0 / 60.0));
}

// A desktop window resized to a longer phone's shape, then to a landscape one: the logical
// screen takes the shape it can (9:16 to 9:21) and the scene is laid out again each time.
TEST_F(WindowBackendTest, AResizedWindowGivesTheScreenItsShapeAndTheSceneFollows) {
  Object& canvas = CanvasRoot(engine);
  Object& strip = UiElement(engine, canvas, "Strip", {540, 1920 - 90}, {1080, 180});
  SDL_Window* sdl = nullptr;  // the test's one open window
  for (Uint32 id = 1; id < 1000 && !sdl; ++id) sdl = SDL_GetWindowFromID(id);
  ASSERT_NE(sdl, nullptr);
  const auto oneFrame = [] { return false; };

  SDL_SetWindowSize(sdl, 540, 1170);  // 9:19.5
  window->Run(oneFrame);
  EXPECT_EQ(engine.app().screenHeight, 2340);
  EXPECT_FLOAT_EQ(strip.localPosition().y, 2340 - 90);
  EXPECT_NEAR(window->WindowToScreen(270, 0).y, 2340, 1);

  SDL_SetWindowSize(sdl, 900, 600);  // wider than 9:16: the shortest screen, bars at the sides
  window->Run(oneFrame);
  EXPECT_EQ(engine.app().screenHeight, 1920);
  EXPECT_FLOAT_EQ(strip.localPosition().y, 1920 - 90);

  // What is painted follows the new size too (a frame kept between paints is made again).
  const DrawList list = RedOverBlue(1080);
  window->Draw(list);
  const Shot shot = ScreenshotOf(list, "window_backend_resized.png");
  ASSERT_EQ(shot.width, 900);
  EXPECT_EQ(shot.At(450, 300), 0xFFFF0000u);
  EXPECT_EQ(shot.At(20, 300), 0xFF000000u);  // the bar
}

TEST_F(WindowBackendTest, AQuitRequestEndsTheLoopAndTheScreenshotHoldsTheFrame) {
  const DrawList list = RedOverBlue(540);
  window->Draw(list);
  const Shot shot = ScreenshotOf(list, "window_backend_test.png");
  ASSERT_EQ(shot.width, 540);
  EXPECT_EQ(shot.At(100, 480), 0xFFFF0000u);
  EXPECT_EQ(shot.At(400, 480), 0xFF0000FFu);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  int frames = 0;
  window->Run([&] { return ++frames < 1000; });
  EXPECT_EQ(frames, 0);
}

// Under an X server without direct rendering (Xvfb, a VNC desktop), OpenGL would rasterize on
// the CPU after a slow start: the window draws in software and says so once.
TEST(WindowOnTheDisplayTest, ADisplayWithoutDirectRenderingGetsTheSoftwareRenderer) {
  LogCapture log;
  Engine engine;
  std::string why;
  auto window = WindowBackend::Open(engine, WindowSettings{}, why);
  ASSERT_NE(window, nullptr) << why;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
  ASSERT_NE(probe, nullptr) << SDL_GetError();
  const bool softwareOnly = DisplayHasOnlySoftwareGl(probe);
  SDL_DestroyWindow(probe);
  if (driver != "x11") {
    EXPECT_FALSE(softwareOnly) << driver;
    GTEST_SKIP() << "no X display (" << driver << ")";
  }
  if (!softwareOnly) GTEST_SKIP() << "this X display renders directly";
  EXPECT_FALSE(window->accelerated());
  EXPECT_EQ(log.Count("window: the display has no direct rendering; drawing in software"), 1);
}

}  // namespace
}  // namespace engine

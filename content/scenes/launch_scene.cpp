// The launch screens: the game's name over the menu's backdrop, and either the consent
// notice, which moves on by itself, or the splash bar.
#include "content/scenes/launch_scene.h"

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/scene_services.h"
#include "content/scenes/title_text.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/camera.h"
#include "platform/present/image.h"
#include "platform/present/scene_kit.h"
#include "progress/player_pref_controller.h"
#include "screens/loading.h"
#include "screens/splash.h"

namespace content {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.30f, 0.20f, 0.10f, 1};

// What the builders share for one BuildLaunchScene call. It holds references, so it must not
// outlive the engine or the canvas. Top-level elements are placed by fractions of w and h, but
// apart from the backdrop their sizes are fixed.
struct Screen {
  Engine& e;
  Object& canvas;
  float w, h;
};

void BuildBackdrop(Screen& s) {
  Object& camera = s.e.CreateObject("Main Camera");
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().background = {0.16f, 0.32f, 0.45f, 1};
  Object& back = engine::UiElement(s.e, s.canvas, "Background", {s.w / 2, s.h / 2}, {s.w, s.h});
  // Drawn at a quarter of the screen's size each way and stretched over the full-size element: a
  // 1080 by 1920 screen needs only a 270 by 480 picture.
  engine::AddImage(back, art::Background(int(s.w / 4), int(s.h / 4), 1));
}

// The game's name and a row of goods, above the middle.
void BuildTitle(Screen& s) {
  Object& title = engine::UiElement(s.e, s.canvas, "Title", {s.w / 2, s.h * 0.68f}, {960, 420});
  ShadowedText(s.e, title, "Shelf", {0, 90}, {900, 190}, "Shelf", 190);
  ShadowedText(s.e, title, "Sort", {0, -90}, {900, 190}, "Sort", 190);
  // i = 0, 1, 2 puts the goods at x = -170, 0 and 170 and picks art 0, 4 and 8.
  for (int i = 0; i < 3; ++i)
    engine::AddImage(engine::UiElement(s.e, title, "Goods", {float(i - 1) * 170, -300}, {150, 150}),
                     art::Goods(i * 4, 150, 1));
}

// First start: the notice about adverts, read while the ad service starts; no buttons.
void BuildConsent(Screen& s) {
  Object& card = engine::UiElement(s.e, s.canvas, "Consent", {s.w / 2, s.h * 0.3f}, {900, 560});
  engine::AddImage(card, art::Panel(900, 560, 1));
  engine::AddText(engine::UiElement(s.e, card, "Heading", {0, 170}, {800, 100}), "Welcome!", 80,
                  kInk);
  const char* lines[] = {"This game is free and shows adverts.",
                         "They are not personalised:", "nothing about you is used to choose them.",
                         "The game starts in a moment."};
  // The four lines land at y = 60, -12, -84 and -156, inside the 560-high card; longer text needs
  // the card height checked too.
  float y = 60;
  for (const char* line : lines) {
    engine::AddText(engine::UiElement(s.e, card, "Line", {0, y}, {850, 70}), line, 44, kInk);
    y -= 72;
  }
  card.AddComponent<Loading>();
}

// Later starts: the bar that fills in random steps.
void BuildSplash(Screen& s) {
  Object& splash = engine::UiElement(s.e, s.canvas, "Splash", {s.w / 2, s.h * 0.25f}, {800, 200});
  StrokedCaption(engine::AddText(engine::UiElement(s.e, splash, "Caption", {0, 70}, {800, 80}),
                                 "Loading...", 58, kWhite));
  Object& track = engine::UiElement(s.e, splash, "Track", {0, -30}, {780, 72});
  engine::AddImage(track, art::Plate(780, 72, 1));
  Object& fill = engine::UiElement(s.e, track, "Bar", {0, 0}, {740, 36});
  // No picture, just a flat colour. The fill starts at 0 so that the bar is empty until Splash
  // moves it.
  engine::Image& bar = engine::AddImage(fill, nullptr, {0.99f, 0.78f, 0.22f, 1});
  bar.fillHorizontal = true;
  bar.SetFillAmount(0);
  // Splash is handed the bar's object, not its Image, so the Image has to stay on that same
  // object.
  splash.AddComponent<Splash>().Loading = &fill;
}

}  // namespace

void BuildLaunchScene(Engine& e) {
  BuildLaunchServices(e);
  Screen s{e, engine::CanvasRoot(e), float(e.app().screenWidth), float(e.app().screenHeight)};
  BuildBackdrop(s);
  BuildTitle(s);
  // Only the key's presence counts: a stored 0 also leads to the splash. It is read once, while
  // the scene is built.
  if (PlayerPrefController::Store().HasKey("NPA"))
    BuildSplash(s);
  else
    BuildConsent(s);
}

}  // namespace content

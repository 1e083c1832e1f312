// The loading screen: the shop's wall and floor with the game's name, a row of goods, a line of
// text and the bar, in the style of the launch screens.
#include "content/scenes/scene_services.h"

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/ad_service.h"
#include "content/scenes/sound_clips.h"
#include "content/scenes/title_text.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/scene_kit.h"
#include "screens/load_scene_manager.h"
#include "screens/loading_screen_controller.h"

namespace content {
namespace {

using engine::Color;
using engine::Object;

constexpr int kLoadingScreenOrder = 100;  // over every scene's own canvases
const Color kFill{0.99f, 0.78f, 0.22f, 1};
const Color kWhite{1, 1, 1, 1};

}  // namespace

LoadSceneManager& BuildSceneLoader(engine::Engine& e) {
  Object& o = e.CreateObject("LoadSceneManager");
  auto& manager = o.AddComponent<LoadSceneManager>();
  const float w = float(e.app().screenWidth), h = float(e.app().screenHeight);
  // The screen is the loader's child, so it lives as long as the loader and covers the loads.
  Object& screen = engine::CanvasRoot(e, kLoadingScreenOrder, "LoadingScreen");
  screen.SetParent(&o);
  screen.SetActive(false);
  Object& cover = engine::UiElement(e, screen, "Cover", {w / 2, h / 2}, {w, h});
  // Nothing under it is pressed.
  engine::AddImage(cover, art::Background(int(w / 4), int(h / 4), 1)).raycastTarget = true;
  ShadowedText(e, cover, "Shelf", {0, 360}, {900, 190}, "Shelf", 190);
  ShadowedText(e, cover, "Sort", {0, 180}, {900, 190}, "Sort", 190);
  for (int i = 0; i < 3; ++i)
    engine::AddImage(engine::UiElement(e, cover, "Goods", {float(i - 1) * 170, 0}, {150, 150}),
                     art::Goods(i * 3 + 1, 150, 1));
  StrokedCaption(engine::AddText(engine::UiElement(e, cover, "Caption", {0, -170}, {800, 90}),
                                 "Loading...", 62, kWhite));
  Object& track = engine::UiElement(e, cover, "Track", {0, -280}, {780, 72});
  engine::AddImage(track, art::Plate(780, 72, 1));
  Object& fill = engine::UiElement(e, track, "Fill", {0, 0}, {740, 36});
  engine::Image& bar = engine::AddImage(fill, nullptr, kFill);
  bar.fillHorizontal = true;
  bar.SetFillAmount(0);
  auto& controller = screen.AddComponent<LoadingScreenController>();
  controller.fillImg1 = &bar;
  manager.loadingScreenController = &controller;
  return manager;
}

void BuildLaunchServices(engine::Engine& e) {
  BuildSceneLoader(e);
  BuildAdsManager(e);
  BuildGameSoundManager(e);
}

}  // namespace content

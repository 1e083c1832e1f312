// The loading screen: a dark cover with the game's name, a line of text and the bar.
#include "content/scenes/scene_services.h"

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
const Color kCover{0.07f, 0.11f, 0.24f, 1};
const Color kTrack{0.02f, 0.04f, 0.10f, 0.8f};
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
  engine::AddImage(cover, nullptr, kCover).raycastTarget = true;  // nothing under it is pressed
  ShadowedText(e, cover, "Title", {0, 260}, {900, 200}, "Shelf Sort", 150);
  engine::AddImage(engine::UiElement(e, cover, "Star", {0, 60}, {150, 150}), art::StarIcon(150, 1));
  engine::AddText(engine::UiElement(e, cover, "Caption", {0, -160}, {800, 90}), "Loading...", 62,
                  kWhite);
  Object& track = engine::UiElement(e, cover, "Track", {0, -280}, {760, 56});
  engine::AddImage(track, nullptr, kTrack);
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

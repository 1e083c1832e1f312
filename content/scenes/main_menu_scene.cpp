// The menu: a shelf of goods that the camera zooms in on while the title pops in letter by
// letter; the counters along the top, the play button, the links along the bottom.
#include "content/scenes/main_menu_scene.h"

#include <string>

#include "content/art/board_art.h"
#include "content/art/goods_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/daily_entry.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/popup_panel.h"
#include "content/scenes/scene_services.h"
#include "content/scenes/settings_panel.h"
#include "content/scenes/title_text.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/image.h"
#include "platform/present/outline.h"
#include "platform/present/particle_system.h"
#include "platform/present/scene_kit.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "screens/main_menu.h"
#include "ui_animation/play_animation.h"
#include "ui_animation/title_anim.h"

namespace content {
namespace {

using engine::Color;
using engine::Engine;
using engine::Object;
using engine::Vec2;

constexpr float kPpu = 100;         // world units of the menu's shelf: 100 pixels each at rest
constexpr float kZoomFrom = 13.5f;  // the camera's half height when the menu opens
constexpr float kZoomSeconds = 1.4f;
constexpr float kLetterScale = 0.01f;  // the title's letters before they pop in

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.30f, 0.20f, 0.10f, 1};
const Color kHighlight{1, 0.85f, 0.2f, 1};

// Passed by reference through the builders of one BuildMainMenuScene call. It lives on that
// function's stack, so nothing that outlasts the build may keep a reference to it. w and h are the
// screen's size in pixels, not world units.
struct Menu {
  Engine& e;
  MainMenu& menu;
  Object& canvas;
  float w, h;
};

// ---------------------------------------------------------------- the world: shelf and zoom

void BuildWorld(Menu& m) {
  Object& cameraObject = m.e.CreateObject("Main Camera");
  cameraObject.SetLocalPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.background = {0.16f, 0.32f, 0.45f, 1};
  // The half height at which 100 screen pixels cover one world unit. A 1920-pixel-high screen
  // gives 1920 / 200 = 9.6; opening at 13.5 shows more of the world, so the shelf starts small and
  // grows.
  const float rest = m.h / (2 * kPpu);
  camera.orthographicSize = kZoomFrom;

  // The backdrop keeps its size on screen while the camera zooms: PlayAnimation scales it.
  Object& backdrop = m.e.CreateObject("Backdrop");
  // Painted at a quarter of the screen's resolution, with the pixels per unit cut to a quarter as
  // well, so the world size still matches: 1080 pixels become 270 at 25 per unit, 10.8 units
  // across.
  engine::AddSprite(backdrop, art::Background(int(m.w / 4), int(m.h / 4), kPpu / 4),
                    {m.w / kPpu, m.h / kPpu}, engine::kDefaultSortingLayer, -100);
  // On a 1920-high screen this is 13.5 / 9.6, about 1.41, so the backdrop already fills the wider
  // opening view before the zoom has moved.
  backdrop.SetLocalScale({kZoomFrom / rest, kZoomFrom / rest, 1});

  Object& shelf = m.e.CreateObject("Shelf");
  shelf.SetLocalPosition({0, 0.6f, 0});
  // The goods and the star burst are children of the shelf, so this scale reaches them too: goods
  // placed 1.25 apart stand 1.875 world units apart.
  shelf.SetLocalScale({1.5f, 1.5f, 1});
  engine::AddSprite(shelf, art::Rack(int(4.2f * kPpu), int(2.2f * kPpu), kPpu), {4.2f, 2.2f},
                    engine::kDefaultSortingLayer, -20);
  const int kinds[] = {2, 5, 9};
  for (int i = 0; i < 3; ++i) {
    Object& goods = m.e.CreateObject("Goods", &shelf);
    goods.SetLocalPosition({float(i - 1) * 1.25f, -0.2f, 0});
    engine::AddSprite(goods, art::Goods(kinds[i], 110, kPpu), {1.1f, 1.1f}, "FrontLayer");
  }
  Object& burst = m.e.CreateObject("ShelfStars", &shelf);
  auto& stars = burst.AddComponent<engine::ParticleSystem>();
  stars.count = 40;
  stars.lifetime = 1.2f;
  stars.speed = 4;
  stars.size = 0.4f;
  stars.particle = art::StarParticle(40, kPpu);
  stars.startColor = {1, 0.95f, 0.5f, 1};
  stars.endColor = {1, 0.6f, 0.3f, 0};
  stars.sortingOrder = 10;

  auto& zoom = cameraObject.AddComponent<PlayAnimation>();
  zoom.orthographicCamera = &camera;
  zoom.objectToScale = &backdrop;
  zoom.ps = &stars;
  auto& animator = cameraObject.AddComponent<engine::Animator>();
  // The key at 0.98 s goes 3% closer than the resting size and the last one settles back: on a
  // 1920-high screen the half height runs 13.5, 9.31, 9.6. Both events wait for the clip's last
  // moment, at 1.4 s.
  animator.AddState(
      {"Zoom",
       kZoomSeconds,
       false,
       {{engine::AnimatedProperty::OrthographicSize,
         {{0, kZoomFrom}, {kZoomSeconds * 0.7f, rest * 0.97f}, {kZoomSeconds, rest}}}},
       {{kZoomSeconds, "PlayPS"}, {kZoomSeconds, "AnimatorOff"}}});
  animator.Play("Zoom");
}

// ---------------------------------------------------------------- the interface

engine::Text& Counter(Menu& m, const char* name, Vec2 at, engine::PictureRef icon) {
  Object& pill = engine::UiElement(m.e, m.canvas, name, at, {260, 96});
  engine::AddImage(pill, art::Plate(260, 96, 1));
  // Centred at -92 and 100 wide, the icon reaches -142, so it hangs 12 past the pill's left edge
  // at -130.
  engine::AddImage(engine::UiElement(m.e, pill, "Icon", {-92, 0}, {100, 100}), std::move(icon));
  return engine::AddText(engine::UiElement(m.e, pill, "Text", {30, 0}, {160, 84}), "0", 56, kWhite);
}

// The counters, and the place of the gear, whose popup comes last so it covers everything.
engine::Object& BuildTopBar(Menu& m) {
  // The pills are 96 high, so centring them 90 below the top leaves 42 pixels free above.
  // menu_screens_test.cpp checks that margin on the hearts counter.
  const float y = m.h - 90;
  m.menu.heartTxt = &Counter(m, "Hearts", {170, y}, art::IconPicture(art::Icon::Heart, 100, 1));
  m.menu.coinTxt = &Counter(m, "Coins", {470, y}, art::IconPicture(art::Icon::Coin, 100, 1));
  // Just a 1 by 1 anchor: BuildMainMenuScene hands it to BuildSettingsButton with offset {0, 0}
  // once the settings panel exists.
  return engine::UiElement(m.e, m.canvas, "Gear", {m.w - 100, y}, {1, 1});
}

// "SHELF" over "SORT", each letter its own object so TitleAnim can pop them in turn.
void BuildTitle(Menu& m) {
  auto& title = m.canvas.AddComponent<TitleAnim>();
  Object& root = engine::UiElement(m.e, m.canvas, "Title", {m.w / 2, m.h - 420}, {900, 400});
  auto line = [&](const char* text, float y, float size, std::vector<engine::Ref<Object>>& out) {
    const std::string letters = text;
    const float step = size * 0.72f;
    // Centres the line on x = 0 whatever its length. At size 200 the step is 144: SHELF runs from
    // -288 to 288, and SORT starts at -1.5 * 144 = -216.
    const float left = -step * float(letters.size() - 1) / 2;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      Object& letter = engine::UiElement(m.e, root, std::string("Letter ") + letters[i],
                                         {left + step * float(i), y}, {step, size});
      // The scale sits on the letter's own object, so the glyph and its shadow grow together from
      // a hundredth of their size.
      letter.SetLocalScale({kLetterScale, kLetterScale, 1});
      ShadowedText(m.e, letter, "Glyph", {0, 0}, {step, size}, std::string(1, letters[i]), size);
      // Appended left to right, so the list TitleAnim gets is in reading order.
      out.emplace_back(letter);
    }
  };
  line("SHELF", 90, 200, title.title1);
  line("SORT", -110, 200, title.title2);
}

// The operation is named by a string, which the compiler can't check against the target: renaming
// one there means changing it in the calls here too. The caption box is 30 smaller each way, so a
// 520 by 190 button gives it 490 by 160.
Object& MenuButton(Menu& m, Object& parent, const char* name, Vec2 at, Vec2 size,
                   art::ButtonColor color, const char* caption, float fontSize,
                   engine::Component& target, const char* operation) {
  Object& o = engine::UiElement(m.e, parent, name, at, size);
  engine::AddImage(o, art::Button(color, int(size.x), int(size.y), 1));
  if (*caption)
    StrokedCaption(engine::AddText(
        engine::UiElement(m.e, o, "Caption", {0, 6}, {size.x - 30, size.y - 30}), caption,
        fontSize, kWhite));
  engine::AddButton(o, target, operation);
  return o;
}

void BuildPlay(Menu& m) {
  // Play's centre is 30% up the screen, 576 on a 1920-high one. The plate 170 above it leaves a
  // gap of 170 - 95 - 58 = 17. BuildDaily repeats the 0.3, so the two have to change together.
  const float y = m.h * 0.3f;
  Object& plate = engine::UiElement(m.e, m.canvas, "LevelPlate", {m.w / 2, y + 170}, {440, 116});
  engine::AddImage(plate, art::Plate(440, 116, 1));
  m.menu.lvlTxt = &engine::AddText(engine::UiElement(m.e, plate, "LevelLabel", {0, 2}, {400, 100}),
                                   "Level 1", 76, kWhite);
  MenuButton(m, m.canvas, "PlayButton", {m.w / 2, y}, {520, 190}, art::ButtonColor::Green, "Play",
             100, m.menu, "OpenLvlPanel");
}

// The day's puzzle under Play, a smaller button, with the streak of days played beneath it.
void BuildDaily(Menu& m) {
  // Measured down from Play's centre: half heights of 95 and 55 leave 165 - 150 = 15 between the
  // buttons, and the streak line, 88 lower again, clears the Daily button by 88 - 55 - 28 = 5.
  const float y = m.h * 0.3f - 165;
  // The Daily tap goes to this component and not to MainMenu, so it needs its own pointers to the
  // menu and the streak text.
  auto& entry = m.canvas.AddComponent<DailyEntry>();
  entry.menu = &m.menu;
  MenuButton(m, m.canvas, "DailyButton", {m.w / 2, y}, {380, 110}, art::ButtonColor::Orange,
             "Daily", 64, entry, "PlayDaily");
  entry.streakTxt = &StrokedCaption(engine::AddText(
      engine::UiElement(m.e, m.canvas, "DailyStreak", {m.w / 2, y - 88}, {600, 56}),
      DailyEntry::StreakCaption(0), 42, kWhite));
}

// The links sit above the band the bottom banner takes once the first level has been played,
// as the gameplay scene keeps its buttons above it.
void BuildLinks(Menu& m) {
  // 60 is half a link's height, so the lower edges stand 20 above the banner's band;
  // menu_screens_test.cpp accepts 0 up to 60. Centres 330 apart with widths of 300 leave 30
  // between links.
  const float y = GameplayLayout::kBannerHeight + 20 + 60;
  MenuButton(m, m.canvas, "RateUsButton", {m.w / 2 - 330, y}, {300, 120}, art::ButtonColor::Orange,
             "Rate us", 50, m.menu, "RateUs");
  MenuButton(m, m.canvas, "MoreGamesButton", {m.w / 2, y}, {300, 120}, art::ButtonColor::Purple,
             "More games", 40, m.menu, "MoreGames");
  MenuButton(m, m.canvas, "PrivacyButton", {m.w / 2 + 330, y}, {300, 120}, art::ButtonColor::Blue,
             "Privacy", 50, m.menu, "PrivacyPolicy");
}

// One pre-level booster: a button named as MainMenu tells them apart, with its outline
// highlight (off until chosen) and its stock on a badge.
engine::Text& BoosterButton(Menu& m, Object& card, const char* name, float x,
                            engine::PictureRef icon, const char* caption) {
  Object& o = engine::UiElement(m.e, card, name, {x, 60}, {220, 220});
  engine::AddImage(o, art::Button(art::ButtonColor::Blue, 220, 220, 1));
  auto& outline = o.AddComponent<engine::Outline>();
  outline.effectColor = kHighlight;
  outline.width = 12;
  outline.SetEnabled(false);
  engine::AddImage(engine::UiElement(m.e, o, "Icon", {0, 16}, {130, 130}), std::move(icon));
  // Centred at -150 and 60 high, the caption starts 10 below the button's lower edge at -110. It
  // therefore lies on the card, and takes kInk where text on the buttons is white.
  engine::AddText(engine::UiElement(m.e, o, "Caption", {0, -150}, {240, 60}), caption, 44, kInk);
  Object& badge = engine::UiElement(m.e, o, "Badge", {80, 80}, {80, 80});
  engine::AddImage(badge, art::IconPicture(art::Icon::Badge, 80, 1));
  engine::AddButton(o, m.menu, "SelectLvlBooster");
  return engine::AddText(engine::UiElement(m.e, badge, "Count", {0, 0}, {70, 60}), "0", 44, kWhite);
}

void BuildLevelPanel(Menu& m) {
  const PopupPanel panel = BuildPopupPanel(m.e, m.canvas, "LevelPanel", {900, 900}, "Boosters");
  AddCloseButton(m.e, panel);
  engine::AddText(engine::UiElement(m.e, panel.card, "Hint", {0, 240}, {800, 70}),
                  "Choose boosters for the next level", 44, kInk);
  // Buttons 220 wide and 270 apart leave gaps of 50, and the outer edges at 380 stay inside the
  // card's 450. MainMenu is given the badge's count, not the caption under the button.
  m.menu.timerTxt = &BoosterButton(m, panel.card, "Timer", -270,
                                   art::IconPicture(art::Icon::Clock, 130, 1), "+15 s");
  m.menu.starTxt = &BoosterButton(m, panel.card, "Star", 0,
                                  art::IconPicture(art::Icon::Star, 130, 1), "2x stars");
  m.menu.hammerTxt = &BoosterButton(m, panel.card, "Hammer", 270,
                                    art::IconPicture(art::Icon::Hammer, 130, 1), "Match");
  // Named differently from the menu's PlayButton because both exist in the scene and the tests
  // find buttons by name. This one runs Play, while the other runs OpenLvlPanel.
  MenuButton(m, panel.card, "LevelPlayButton", {0, -300}, {440, 160}, art::ButtonColor::Green,
             "Play", 84, m.menu, "Play");
  m.menu.lvlPanel = &panel.root;
}

}  // namespace

void BuildMainMenuScene(Engine& e) {
  BuildLaunchServices(e);
  Object& o = e.CreateObject("MainMenu");
  Menu m{e, o.AddComponent<MainMenu>(), engine::CanvasRoot(e), float(e.app().screenWidth),
         float(e.app().screenHeight)};
  // The order is back to front on the canvas, where later elements cover earlier ones: a new menu
  // element belongs before BuildLevelPanel, or it would show on top of the popup.
  BuildWorld(m);
  Object& gear = BuildTopBar(m);
  BuildTitle(m);
  BuildPlay(m);
  BuildDaily(m);
  BuildLinks(m);
  BuildLevelPanel(m);
  // The settings panel is an argument, so it is built before the button that needs it. The button
  // still lies beneath both popups, since its anchor was made with the top bar.
  BuildSettingsButton(e, gear, {0, 0}, BuildSettingsPanel(e, m.canvas));
}

}  // namespace content

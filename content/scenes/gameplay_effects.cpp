// The gameplay scene's effects around the Parts' own objects: the booster locks, the freeze and
// the countdown's warning, the find-match strike, the shelves' clear pop, the win celebration and
// the first-start hand. Each is a component that watches the game and draws, writing nothing the
// game reads.
#include <string>

#include "board/rack_controller.h"
#include "content/art/effects_art.h"
#include "content/art/interface_art.h"
#include "content/scenes/booster_lock.h"
#include "content/scenes/clear_pop.h"
#include "content/scenes/countdown_look.h"
#include "content/scenes/find_match_strike.h"
#include "content/scenes/first_drag_hint.h"
#include "content/scenes/gameplay_parts.h"
#include "content/scenes/praise_words.h"
#include "content/scenes/win_celebration.h"
#include "level_flow/game_controller.h"
#include "level_flow/powerups_type.h"
#include "level_flow/timer.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace content {
namespace {

using engine::AddImage;
using engine::AddText;
using engine::Object;
using engine::UiElement;
using engine::Vec2;
using L = GameplayLayout;

constexpr float kArtPpu = L::kMaxPixelsPerUnit;

// Turns a world length into whole picture pixels, dropping the fraction. The strike gives the same
// length to AddSprite, so picture and sprite stay in step.
int Px(float worldSize) {
  return int(worldSize * kArtPpu);
}

// The height halfway up the board. The bottom is a constant but the top depends on the engine, so
// this is worked out when the scene is built.
float BoardCentreY(const engine::Engine& e) {
  return (L::kBoardBottom + L::BoardTop(e)) / 2;
}

// Over each booster button while it is locked: a padlock and the level that unlocks it. It lies
// beside the button, not in it, so the button's locked fading leaves it readable.
void BuildBoosterLocks(GameplayBuild& b) {
  struct Lock {
    const char* button;
    int level;  // "playerLevels" from which it unlocks
  };
  // The names must match those BuildBoosterBar gives its buttons, since they are looked up by
  // name. The levels come from UnlockLevel, so the plate's text follows that function.
  const Lock locks[] = {{"FreezeButton", UnlockLevel(PowerupsType::Freeze)},
                        {"ShuffleButton", UnlockLevel(PowerupsType::Shuffle)},
                        {"MatchButton", UnlockLevel(PowerupsType::Match)}};
  for (const Lock& l : locks) {
    Object* button = b.e.Find(l.button);
    Object* bar = button ? button->parent() : nullptr;
    // A booster whose button is not found gets no lock, so the booster bar has to be built before
    // this runs.
    if (!bar) continue;
    const engine::Vec3 at = button->localPosition();
    // The lock is the button's sibling, so the button's local position puts it right over the
    // button. 210 by 176 repeats the button size set in BuildBoosterBar.
    Object& lock = UiElement(b.e, *bar, std::string(l.button) + "Lock", {at.x, at.y}, {210, 176});
    AddImage(UiElement(b.e, lock, "Padlock", {0, 14}, {100, 100}), art::PadlockIcon(100, 1));
    Object& plate = UiElement(b.e, lock, "Plate", {0, -58}, {132, 54});
    AddImage(plate, nullptr, {0.10f, 0.08f, 0.20f, 0.85f});
    AddText(UiElement(b.e, plate, "Text", {0, 1}, {120, 48}), "Lv " + std::to_string(l.level), 40,
            kWhite);
    // On the button, which stays on, so it can put the lock away.
    auto& look = button->AddComponent<BoosterLock>();
    look.group = button->GetComponent<engine::CanvasGroup>();
    look.lock = &lock;
    look.stock = button->FindChild("Stock");
  }
}

// Needs the heads-up strip first: without "TimerDisplay" or the game's timer it adds nothing. The
// booster bar has to come earlier too, because the freeze button is read from the game controller
// once, here.
void BuildCountdownLook(GameplayBuild& b) {
  Object* clock = b.e.Find("TimerDisplay");
  if (!clock || !b.game->timer) return;
  Object& holder = b.e.CreateObject("CountdownLook", &b.game->object());
  // The component sits on its own object under the game, outside the frost it controls, so
  // switching the frost off does not switch off the component.
  auto& look = holder.AddComponent<CountdownLook>();
  look.timer = b.game->timer.get();
  look.freezeButton = b.game->freezeTimeBtn.get();
  look.freezeSeconds = GameController::kFreezeSeconds;
  look.clock = clock;
  look.timeText = b.game->timer->timeText.get();

  // Everything the freeze shows hangs under one switch.
  Object& frost = UiElement(b.e, *b.canvas, "Frost", {0, 0}, {0, 0});
  // The holder has no size and sits at the origin, so the children below can be placed with plain
  // canvas positions.
  look.frost = &frost;
  look.frostFade = &frost.AddComponent<engine::CanvasGroup>();
  const float band = L::BoardTop(b.e) - L::kBoardBottom;
  Object& rim =
      UiElement(b.e, frost, "FrostBoard", {L::kWidth / 2, BoardCentreY(b.e)}, {L::kWidth, band});
  // The picture is asked for at half the element's width and height, 540 pixels for the 1080 wide
  // canvas, and stretched over the whole board.
  AddImage(rim, art::FrostRim(int(L::kWidth / 2), int(band / 2), 0.5f));
  // Flakes caught in the frost at the board's corners.
  const float fx = L::kWidth / 2 - 70, fy = band / 2 - 70;
  // With a width of 1080, fx is 540 - 70 = 470. A flake reaches 48 to each side of its centre,
  // which leaves 22 units to the board's edge.
  for (const Vec2 at : {Vec2{-fx, fy}, Vec2{fx, fy}, Vec2{-fx, -fy}, Vec2{fx, -fy}})
    AddImage(UiElement(b.e, rim, "Flake", at, {96, 96}),
             art::IconPicture(art::Icon::Snowflake, 96, 1), {1, 1, 1, 0.8f});
  // The freeze button iced over while it cannot be pressed.
  if (b.game->freezeTimeBtn) {
    // The button's local position counts from its bar, while the frost hangs from the canvas, so
    // the world position is the one that fits here.
    const engine::Vec3 at = b.game->freezeTimeBtn->object().WorldPosition();
    AddImage(UiElement(b.e, frost, "FrostButton", {at.x, at.y}, {210, 176}),
             art::Button(art::ButtonColor::Gray, 210, 176, 1), {0.85f, 0.95f, 1, 0.55f});
  }
  // The timer's own ice and the bar of the freeze left, placed over the timer display.
  const engine::Vec3 c = clock->WorldPosition();
  Object& ice = UiElement(b.e, frost, "FrostClock", {c.x, c.y}, {300, 92});
  AddImage(ice, art::FrostRim(300, 92, 1));
  AddImage(UiElement(b.e, ice, "Flake", {118, 30}, {56, 56}),
           art::IconPicture(art::Icon::Snowflake, 56, 1));
  // The clock reaches 46 below its centre and the track 8 above its own, so 58 down leaves a gap
  // of 4 between them.
  Object& track = UiElement(b.e, frost, "FreezeTrack", {c.x, c.y - 58}, {260, 16});
  AddImage(track, nullptr, {0.05f, 0.10f, 0.25f, 0.8f});
  Object& fill = UiElement(b.e, track, "FreezeLeft", {0, 0}, {252, 10});
  look.timeLeft = &AddImage(fill, nullptr, {0.6f, 0.92f, 1, 1});
  look.timeLeft->fillHorizontal = true;
}

// Hammer and flash share a holder. FindMatchStrike::Update moves the hammer relative to it, while
// the flash stays at its origin, the point being struck.
void BuildFindMatchStrike(GameplayBuild& b) {
  Object& o = b.e.CreateObject("FindMatchStrike", &b.game->object());
  auto& strike = o.AddComponent<FindMatchStrike>();
  Object& flash = b.e.CreateObject("Flash", &o);
  strike.flash = &engine::AddSprite(flash, art::Particle(Px(strike.flashSize), kArtPpu),
                                    {strike.flashSize, strike.flashSize}, "Draging", 38);
  Object& hammer = b.e.CreateObject("Hammer", &o);
  // Order 40 against the flash's 38 in the same layer keeps the hammer in front of the burst.
  strike.hammer = &engine::AddSprite(
      hammer, art::IconPicture(art::Icon::Hammer, Px(strike.hammerSize), kArtPpu),
      {strike.hammerSize, strike.hammerSize}, "Draging", 40);
  // Both start off to match a strike at rest, so neither picture shows before the first Update.
  strike.flash->SetEnabled(false);
  strike.hammer->SetEnabled(false);
}

void BuildWinCelebration(GameplayBuild& b) {
  Object& o = UiElement(b.e, *b.canvas, "WinCelebration", {0, 0}, {0, 0});
  // As with the countdown, the component lives apart from the root it shows and hides.
  auto& party =
      b.e.CreateObject("WinCelebrationLook", &b.game->object()).AddComponent<WinCelebration>();
  party.root = &o;
  party.centre = {L::kWidth / 2, BoardCentreY(b.e)};
  party.screenHeight = L::Height(b.e);
  party.ribbonY = L::BoardTop(b.e) - 190;
  // BuildHud sets this target, so it must have run before; the value is copied here once.
  party.starTarget = b.starTarget;

  Object& flash = UiElement(b.e, o, "WinFlash", {party.centre.x, party.centre.y}, {640, 640});
  party.flash = &AddImage(flash, art::Particle(256, 1));
  const engine::Color palette[] = {{1, 0.36f, 0.36f, 1},    {1, 0.8f, 0.2f, 1},
                                   {0.35f, 0.82f, 0.4f, 1}, {0.3f, 0.65f, 1, 1},
                                   {0.75f, 0.45f, 1, 1},    {1, 0.55f, 0.85f, 1}};
  // Colours repeat after six pieces and widths cycle through 24, 29 and 34, so neighbouring pieces
  // differ.
  for (int i = 0; i < WinCelebration::kConfetti; ++i) {
    Object& piece = UiElement(b.e, o, "Confetti", {0, 0}, {24 + float(i % 3) * 5, 40});
    party.confetti[std::size_t(i)] = &AddImage(piece, nullptr, palette[i % 6]);
  }
  Object& star = UiElement(b.e, o, "WinStar", {party.centre.x, party.centre.y}, {180, 180});
  party.bigStar = &AddImage(star, art::IconPicture(art::Icon::Star, 180, 1));

  Object& ribbon = UiElement(b.e, o, "Ribbon", {party.centre.x, party.ribbonY}, {880, 210});
  party.ribbon = &AddImage(ribbon, art::Ribbon(880, 210, 1));
  // The biggest of the praise words, drawn like the ones over the racks.
  engine::PictureRef word = PraiseWord(3, 110, 1);
  // The box takes the word picture's own width so the lettering is not stretched; 500 stands in
  // when there is no picture.
  const float wordWidth = word ? float(word->width) : 500;
  party.praise = &AddImage(UiElement(b.e, ribbon, "Praise", {0, 34}, {wordWidth, 110}), word);
  // Offsets from the ribbon's centre. The ribbon reaches 440 sideways and 105 up and down, so the
  // sparkles lie around its rim.
  const Vec2 around[WinCelebration::kSparkles] = {{-420, 110}, {-300, -95}, {-150, 125},
                                                  {40, -110},  {190, 120},  {330, -90},
                                                  {430, 95},   {-470, -40}};
  for (int i = 0; i < WinCelebration::kSparkles; ++i) {
    const float size = 54 + float(i % 3) * 16;
    party.sparkles[std::size_t(i)] =
        &AddImage(UiElement(b.e, ribbon, "Sparkle", around[i], {size, size}),
                  art::StarParticle(64, 1), {1, 0.95f, 0.6f, 1});
  }
}

}  // namespace

// Call this after the heads-up strip and the booster bar: the builders below look up their objects
// by name and read pointers those two set.
void BuildLevelEffects(GameplayBuild& b) {
  BuildBoosterLocks(b);
  BuildCountdownLook(b);
  BuildFindMatchStrike(b);
  BuildWinCelebration(b);
}

void BuildFirstDragHint(GameplayBuild& b) {
  Object& o = b.e.CreateObject("FirstDragHint", &b.game->object());
  auto& hint = o.AddComponent<FirstDragHint>();
  Object& hand = UiElement(b.e, *b.canvas, "HintHand", {0, 0}, {210, 210});
  // The pivot is the point that lands on the position FirstDragHint sets, so it has to lie on the
  // fingertip: 0.94 of 210 is about 197 up, some 13 below the top edge. Scaling for the press also
  // shrinks the hand around this point.
  hand.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.94f};
  AddImage(hand, art::HandIcon(210, 1));
  // The hand stays off until the hint has found a drag to show. The hint itself is on another
  // object, so it keeps running meanwhile.
  hand.SetActive(false);
  hint.hand = &hand;
}

// Call once for a rack: a second call would add a second ClearPop to the same object.
void AttachClearPop(RackController& rack, Object& shelf) {
  auto& pop = rack.object().AddComponent<ClearPop>();
  pop.rack = &rack;
  pop.shelf = &shelf;
}

}  // namespace content

// The board help's look: the hint and undo buttons at the ends of the booster bar (the boosters
// keep their places), the dead-end banner above the bar, and the hint's glow, lifted picture
// and dotted arc in the world.
#include <string>

#include "content/art/board_art.h"
#include "content/art/interface_art.h"
#include "content/assist/board_assist.h"
#include "content/scenes/gameplay_parts.h"
#include "content/scenes/title_text.h"
#include "level_flow/game_controller.h"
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

// Shared by BuildHintLook, which names the dots HintDot0 to HintDot6, and SizeHintLook, which
// finds them again by those names.
constexpr int kHintDots = 7;
constexpr float kEndButtonX = 457;  // between the outer booster and the screen's edge
const Vec2 kEndButtonSize{140, 160};

// The mark sits above the button's centre and the caption below it. `op` names the operation of
// `help` that a press calls, and `x` is measured within the bar, so the two ends use the same
// distance with opposite signs.
Object& EndButton(GameplayBuild& b, Object& bar, const char* name, float x, art::ButtonColor color,
                  const char* mark, const char* caption, assist::BoardAssist& help,
                  const char* op) {
  Object& o = UiElement(b.e, bar, name, {x, 6}, kEndButtonSize);
  AddImage(o, art::Button(color, int(kEndButtonSize.x), int(kEndButtonSize.y), 1));
  StrokedCaption(AddText(UiElement(b.e, o, "Mark", {0, 22}, {110, 90}), mark, 76, kWhite));
  StrokedCaption(AddText(UiElement(b.e, o, "Caption", {0, -44}, {124, 44}), caption, 36, kCream));
  engine::AddButton(o, help, op);
  return o;
}

// The small advert sign on a button's corner: the next use costs a rewarded advert.
Object& AdSign(GameplayBuild& b, Object& button) {
  // The button reaches 70 to the side and 80 up from its centre. The sign reaches 80 and 92, so it
  // sticks out over the corner by 10 and 12.
  Object& sign = UiElement(b.e, button, "AdSign", {50, 62}, {60, 60});
  AddImage(sign, art::IconPicture(art::Icon::Advert, 60, 1));
  return sign;
}

// The booster bar has to exist by now, as it is looked up by name. Without it no button is made
// and the button fields of `help` keep their initial values.
void BuildButtons(GameplayBuild& b, assist::BoardAssist& help) {
  Object* bar = b.e.Find("Boosters");
  if (!bar) return;
  Object& hint = EndButton(b, *bar, "HintButton", kEndButtonX, art::ButtonColor::Green, "?",
                           "Hint", help, "Hint");
  // A dark, partly clear sheet as large as the button, with the dots on it. `help` gets the parent
  // object, so sheet and dots can be switched together.
  Object& thinking = UiElement(b.e, hint, "Thinking", {0, 0}, kEndButtonSize);
  AddImage(thinking, nullptr, {0.05f, 0.10f, 0.05f, 0.55f});
  StrokedCaption(AddText(UiElement(b.e, thinking, "Dots", {0, 10}, {120, 80}), "...", 64, kWhite));
  help.hintThinking = &thinking;
  help.hintAdSign = &AdSign(b, hint);

  Object& undo = EndButton(b, *bar, "UndoButton", -kEndButtonX, art::ButtonColor::Blue, "<",
                           "Undo", help, "Undo");
  help.undoGroup = &undo.AddComponent<engine::CanvasGroup>();
  help.undoAdSign = &AdSign(b, undo);
}

// Within the banner's half width of 500, the text runs from -470 to 170 and the offer from 190 to
// 470, so they do not touch.
void BuildBanner(GameplayBuild& b, assist::BoardAssist& help) {
  Object& banner = UiElement(b.e, *b.canvas, "DeadEndBanner",
                             {L::kWidth / 2, L::kBoardBottom + 95}, {1000, 150});
  AddImage(banner, nullptr, {0.08f, 0.14f, 0.30f, 0.88f});
  AddText(UiElement(b.e, banner, "Text", {-150, 0}, {640, 110}), "No way to win from here", 46,
          kCream);
  // Both offers are built on the same spot, so showing the two at once would stack them. Nothing
  // here hides either one or the banner; `help` is given the pointers for that.
  auto offer = [&](const char* name, const char* caption, art::ButtonColor color, const char* op) {
    Object& o = UiElement(b.e, banner, name, {330, 0}, {280, 116});
    AddImage(o, art::Button(color, 280, 116, 1));
    StrokedCaption(AddText(UiElement(b.e, o, "Caption", {0, 4}, {240, 80}), caption, 48, kWhite));
    engine::AddButton(o, help, op);
    return &o;
  };
  help.bannerShuffle = offer("ShuffleOffer", "Shuffle", art::ButtonColor::Purple, "BannerShuffle");
  help.bannerRetry = offer("RetryOffer", "Retry", art::ButtonColor::Blue, "BannerRetry");
  help.banner = &banner;
}

// These are world objects, not canvas elements. Orders 8, 9 and 10 put the glow behind the lifted
// picture and the dots in front. Glow and dots have no picture and only a provisional size until
// SizeHintLook runs.
void BuildHintLook(GameplayBuild& b, assist::BoardAssist& help) {
  Object& look = b.e.CreateObject("HintLook");
  Object& glow = b.e.CreateObject("HintGlow", &look);
  AddSprite(glow, nullptr, {1, 1}, "Draging", 8).SetColor({1, 0.92f, 0.45f, 1});
  help.hintGlow = &glow;
  Object& lift = b.e.CreateObject("HintLift", &look);
  help.hintLift = &AddSprite(lift, nullptr, {1, 1}, "Draging", 9);
  for (int i = 0; i < kHintDots; ++i) {
    Object& dot = b.e.CreateObject("HintDot" + std::to_string(i), &look);
    AddSprite(dot, nullptr, {0.2f, 0.2f}, "Draging", 10).SetColor({1, 1, 1, 0.9f});
    help.hintDots.emplace_back(dot);
  }
}

}  // namespace

// The component comes first because the three builders store their objects in its fields. The
// canvas in `b` must be set, since BuildBanner dereferences it.
void BuildBoardAssist(GameplayBuild& b) {
  Object& o = b.e.CreateObject("BoardAssist");
  auto& help = o.AddComponent<assist::BoardAssist>();
  BuildButtons(b, help);
  BuildBanner(b, help);
  BuildHintLook(b, help);
}

// Call it after BuildBoardAssist: objects are found by name, and a missing one is skipped
// silently. `goods` is a size in world units and `ppu` the pixels per unit. The lifted picture is
// not touched here.
void SizeHintLook(engine::Engine& e, float goods, float ppu) {
  auto sized = [&](const char* name, float size, engine::PictureRef picture) {
    Object* o = e.Find(name);
    auto* sprite = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    sprite->sprite = std::move(picture);
    sprite->size = {size, size};
  };
  // The sprite's size stays in world units while its picture is made in whole pixels, rounded by
  // the added half: goods 1 at 100 pixels per unit gives a glow of 1.5 units and 150 pixels.
  const float glow = goods * 1.5f;
  sized("HintGlow", glow, art::SelectedGlow(int(glow * ppu + 0.5f), ppu));
  const float dot = goods * 0.3f;
  // The name built for each dot is a temporary that lives until the call returns, long enough for
  // the lookup.
  for (int i = 0; i < kHintDots; ++i)
    sized(("HintDot" + std::to_string(i)).c_str(), dot,
          art::IconPicture(art::Icon::Badge, int(dot * ppu + 0.5f), ppu));
}

}  // namespace content

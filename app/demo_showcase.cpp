// The showcase: one routine walks the beats; the title animation runs on its own at start.
#include "app/demo_showcase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/present/disc_picture.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "platform/present/text.h"
#include "platform/routine.h"
#include "ui_animation/get_item_effect.h"
#include "ui_animation/popup_animation.h"
#include "ui_animation/title_anim.h"

namespace app {
namespace {

using namespace engine;

const Color kGold{1, 0.78f, 0.2f, 1};
const Color kCard{0.97f, 0.93f, 0.84f, 1};
const Color kInk{0.3f, 0.2f, 0.1f, 1};
// Shared by the coin flights and the "CoinSource" picture, so the coins leave from where that coin
// is drawn.
constexpr Vec3 kCoinSource{220, 700, 0};

// A round coin in code: a gold disc with a darker rim.
PictureRef CoinPicture(int size) {
  return DiscPicture(
      size, [](float, float, float d) { return d > 0.78f ? 0xC98A14u : 0xFFC934u; }, "demo coin");
}

// Start launches one endless routine, which drives the coins and popups through the references
// BuildShowcase fills in. Each is checked before use, so a missing one drops its part of the loop
// and leaves the timing as it was.
class DemoShowcase : public Component {
 public:
  Ref<GetItemEffect> coins;
  Ref<PopupAnimation> scalePopup, slidePopup;
  Ref<Text> counter;

  void Start() override { StartRoutine(Beats()); }

 private:
  void Launch(GetItemEffectType style) {
    if (!coins) return;
    Ref<Text> text = counter;
    int* count = &collected_;
    // The callback runs once per coin and can run after Launch has returned, so it holds copies,
    // not references to locals. count points into this component, which must outlive the coins in
    // flight. Three flights of six bring the counter to 18; nothing resets it, so the next loop
    // goes on to 36.
    coins->GetItem("coin", 6, kCoinSource, nullptr, style, [text, count] {
      ++*count;
      if (text) text->text = std::to_string(*count);
    });
  }
  static void Open(const Ref<PopupAnimation>& popup) {
    if (popup) popup->object().SetActive(true);
  }
  static void Close(const Ref<PopupAnimation>& popup) {
    if (popup && popup->object().activeSelf()) popup->OnHide();
  }

  // Each wait counts from the beat before, so time already spent is subtracted: coins at 1.5, 3
  // and 4.5 s, the scale popup opened at 6 and closed at 7.5, the slide popup at 8.5 and 10, and a
  // new loop at 11.5. If the constants change, the differences must stay above zero to keep those
  // times.
  Routine Beats() {
    for (;;) {
      co_await WaitForSeconds{kShowcaseCoinsAt};
      Launch(GetItemEffectType::Explostion_First);
      co_await WaitForSeconds{1.5f};
      Launch(GetItemEffectType::JumpAway_First);
      co_await WaitForSeconds{1.5f};
      Launch(GetItemEffectType::FlyAway);
      co_await WaitForSeconds{kShowcaseScalePopupAt - kShowcaseCoinsAt - 3};
      Open(scalePopup);
      co_await WaitForSeconds{1.5f};
      Close(scalePopup);
      co_await WaitForSeconds{kShowcaseSlidePopupAt - kShowcaseScalePopupAt - 1.5f};
      Open(slidePopup);
      co_await WaitForSeconds{1.5f};
      Close(slidePopup);
      co_await WaitForSeconds{kShowcaseLoop - kShowcaseSlidePopupAt - 1.5f};
    }
  }

  int collected_ = 0;
};

void BuildTitle(Engine& e, Object& canvas) {
  auto& title = e.CreateObject("PopTitle", &canvas).AddComponent<TitleAnim>();
  // Both lines on one row: "SHELF" pops in, then, half a second on, "SORT".
  struct Line {
    const char* letters;
    float firstX;
    std::vector<Ref<Object>>& into;
  };
  constexpr float kGap = 72;
  // SHELF starts at 540 - 342 = 198 and ends at 486; SORT starts at 630, two gaps on, which leaves
  // one empty place between the words.
  for (const Line& line : {Line{"SHELF", 540 - 4.75f * kGap, title.title1},
                           Line{"SORT", 540 + 1.25f * kGap, title.title2}}) {
    const std::string letters = line.letters;
    for (std::size_t i = 0; i < letters.size(); ++i) {
      // "Letter S" is made twice, once for each word, so a name does not identify a letter; the
      // title1 and title2 lists keep the two apart.
      Object& o = UiElement(e, canvas, std::string("Letter ") + letters[i],
                            {line.firstX + float(i) * kGap, 1440}, {80, 100});
      o.SetLocalScale({0.01f, 0.01f, 1});  // authored tiny: the animation grows them
      AddText(o, std::string(1, letters[i]), 88, kGold);
      line.into.emplace_back(o);
    }
  }
}

PopupAnimation& BuildScalePopup(Engine& e, Object& canvas) {
  Object& root = UiElement(e, canvas, "ScalePopup", {540, 960}, {1080, 1920});
  // Made inactive before PopupAnimation is added, so the popup stays closed until Beats activates
  // it.
  root.SetActive(false);
  Image& dim = AddImage(UiElement(e, root, "Dimmer", {0, 0}, {1080, 1920}), nullptr, {0, 0, 0, 0});
  dim.raycastTarget = true;
  Object& card = UiElement(e, root, "Card", {0, 0}, {700, 420});
  AddImage(card, nullptr, kCard);
  AddText(UiElement(e, card, "Caption", {0, 40}, {640, 100}), "A popup that pops", 60, kInk);
  AddText(UiElement(e, card, "Note", {0, -60}, {640, 80}), "scale style, real time", 42, kInk);
  auto& popup = root.AddComponent<PopupAnimation>();
  popup.animationType = PopupAnimationType::scale;
  popup.background = &dim;
  popup.content = card.GetComponent<RectTransform>();
  popup.backgroundEndAlpha = 0.55f;
  return popup;
}

PopupAnimation& BuildSlidePopup(Engine& e, Object& canvas) {
  // Local (0, 0) of the holder is the screen's centre, where a slide ends.
  Object& holder = UiElement(e, canvas, "SlideHolder", {540, 960}, {1, 1});
  // Rests off the right edge: its centre is at 540 + 1000 = 1540 and its left edge at 1190, past
  // the 1080-wide screen.
  Object& panel = UiElement(e, holder, "SlidePopup", {1000, 0}, {700, 420});
  panel.SetActive(false);
  AddImage(UiElement(e, panel, "Card", {0, 0}, {700, 420}), nullptr, {0.78f, 0.9f, 1, 1});
  AddText(UiElement(e, panel, "Caption", {0, 40}, {640, 100}), "A popup that slides", 60, kInk);
  AddText(UiElement(e, panel, "Note", {0, -60}, {640, 80}), "moveRight style", 42, kInk);
  auto& popup = panel.AddComponent<PopupAnimation>();
  popup.animationType = PopupAnimationType::moveRight;
  return popup;
}

}  // namespace

void BuildShowcase(Engine& e, Object& canvas) {
  BuildTitle(e, canvas);

  const PictureRef coin = CoinPicture(64);
  Object& pill = UiElement(e, canvas, "CoinCounter", {880, 700}, {240, 90});
  AddImage(pill, nullptr, {0.1f, 0.12f, 0.28f, 0.7f});
  Object& icon = UiElement(e, pill, "CoinIcon", {-70, 0}, {70, 70});
  AddImage(icon, coin);
  Text& count = AddText(UiElement(e, pill, "CoinText", {35, 0}, {120, 80}), "0", 52, {1, 1, 1, 1});
  AddImage(UiElement(e, canvas, "CoinSource", {kCoinSource.x, kCoinSource.y}, {90, 90}), coin,
           {1, 1, 1, 0.5f});

  // (0, 0) on the canvas is its corner, so positions under this holder read as canvas coordinates,
  // like kCoinSource.
  Object& icons = UiElement(e, canvas, "FlyingCoins", {0, 0}, {1, 1});
  Object& coinTemplate = UiElement(e, icons, "Coin", {0, 0}, {56, 56});
  AddImage(coinTemplate, coin);
  auto& flying = coinTemplate.AddComponent<GetItem>();
  flying.mRect = coinTemplate.GetComponent<RectTransform>();
  auto& effect = e.CreateObject("CoinEffect").AddComponent<GetItemEffect>();
  Item kind;
  // Has to match the name Launch passes to GetItem.
  kind.mItemName = "coin";
  kind.mItemTemplate = &flying;
  kind.mItemToWhere = icon.GetComponent<RectTransform>();
  // The list takes a copy of kind, so its fields must be set before this.
  effect.mGetItem.push_back(kind);

  auto& show = e.CreateObject("Showcase").AddComponent<DemoShowcase>();
  // Filled in after the component is added, which is in time because Beats waits before it first
  // uses any of them.
  show.coins = &effect;
  show.counter = &count;
  show.scalePopup = &BuildScalePopup(e, canvas);
  show.slidePopup = &BuildSlidePopup(e, canvas);
}

}  // namespace app

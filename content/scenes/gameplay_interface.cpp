// The gameplay scene's interface: the heads-up strip, the booster bar and the popups, laid out
// on the 1080 x 1920 portrait canvas and bound to the game controller's operations.
#include <string>

#include "content/art/interface_art.h"
#include "content/scenes/counter_pulse.h"
#include "content/scenes/gameplay_parts.h"
#include "content/scenes/booster_offer.h"
#include "content/scenes/losing_heart.h"
#include "content/scenes/payout_counter.h"
#include "content/scenes/popup_panel.h"
#include "content/scenes/popup_close.h"
#include "content/scenes/title_text.h"
#include "content/sound/sound_effects.h"
#include "level_flow/game_controller.h"
#include "level_flow/purchase_popup.h"
#include "level_flow/timer.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "platform/present/text.h"
#include "ui_animation/get_item_effect.h"
#include "ui_animation/popup_animation.h"

namespace content {
namespace {

using engine::AddImage;
using engine::AddText;
using engine::Color;
using engine::Object;
using engine::UiElement;
using engine::Vec2;
using L = GameplayLayout;

constexpr float kLockedAlpha = 0.42f;  // a booster button before its unlock
// The opacity the backdrop of a popup fades up to from zero.
constexpr float kDimAlpha = 0.6f;
const Color kLossRed{1, 0.35f, 0.32f, 1};

// A button with its picture and caption, calling `op` of `target` when pressed.
Object& PictureButton(GameplayBuild& b, Object& parent, std::string name, Vec2 at, Vec2 size,
                      art::ButtonColor color, std::string caption, engine::Component& target,
                      const char* op, float fontSize = 60) {
  // The picture is drawn at the button's own size, cut to whole pixels, so it is not stretched.
  Object& o = UiElement(b.e, parent, std::move(name), at, size);
  AddImage(o, art::Button(color, int(size.x), int(size.y), 1));
  // An empty caption adds no text object, which leaves the face free for an icon or an IconCaption
  // row.
  if (!caption.empty())
    StrokedCaption(AddText(UiElement(b.e, o, "Caption", {0, 6}, {size.x - 40, size.y - 30}),
                           std::move(caption), fontSize, kWhite));
  // The operation is bound by its name as text, so renaming it on the target means changing the
  // string at the caller too.
  engine::AddButton(o, target, op);
  return o;
}

// A small icon left of a caption inside a button, for prices and adverts.
engine::Text& IconCaption(GameplayBuild& b, Object& button, engine::PictureRef icon,
                          std::string text, float width) {
  // Lays icon and text out inside `width`. At 360 the icon is centred at -140 and ends at -102,
  // and the text box, 270 wide around 40, runs from -95 to 175, just inside the right edge at 180.
  // The text is returned so a caller can change it later, as the purchase popup does with its
  // price.
  Object& row = UiElement(b.e, button, "Price", {0, 6}, {width, 90});
  AddImage(UiElement(b.e, row, "Icon", {-width / 2 + 40, 0}, {76, 76}), std::move(icon));
  return StrokedCaption(
      AddText(UiElement(b.e, row, "Text", {40, 0}, {width - 90, 80}), std::move(text), 60, kWhite));
}

// A full-screen popup: the dimmer first (it takes every press, so nothing behind it can be
// played), then the card that pops.
struct Popup {
  // The root covers the screen and is what gets switched on and off; the card is the part to hang
  // contents on. Both are references to objects the engine holds, so a Popup may be dropped after
  // building.
  Object& root;
  Object& card;
};

Popup BuildPopup(GameplayBuild& b, std::string name, Vec2 cardSize, std::string title) {
  const float height = L::Height(b.e);
  Object& root =
      UiElement(b.e, *b.canvas, std::move(name), {L::kWidth / 2, height / 2}, {L::kWidth, height});
  // Popups are built closed, so nothing covers the board when the scene starts.
  root.SetActive(false);
  Object& dimmer = UiElement(b.e, root, "Background", {0, 0}, {L::kWidth, height});
  engine::Image& dim = AddImage(dimmer, nullptr, {0, 0, 0, 0});
  dim.raycastTarget = true;
  Object& card = UiElement(b.e, root, "Content", {0, 40}, cardSize);
  AddImage(card, art::Panel(int(cardSize.x), int(cardSize.y), 1));
  // The animation sits on the root and drives two children: the backdrop, which starts at alpha 0
  // and ends at kDimAlpha, and the card, which ends at scale 1.
  auto& popup = root.AddComponent<PopupAnimation>();
  popup.background = &dim;
  popup.content = card.GetComponent<engine::RectTransform>();
  popup.animationType = PopupAnimationType::scale;
  popup.backgroundEndAlpha = kDimAlpha;
  popup.endScale = 1;
  popup.openSound = sound::PopupOpen();
  popup.closeSound = sound::PopupClose();
  // Placed from the card's top edge, so it fits cards of different heights: a 760 card puts the
  // title at 270, a 900 card at 340.
  AddText(UiElement(b.e, card, "Title", {0, cardSize.y / 2 - 110}, {cardSize.x - 100, 110}),
          std::move(title), 78, {0.45f, 0.22f, 0.10f, 1});
  return {root, card};
}

// Binds `button` to close the popup `panel` as well, beside its own operation.
void AlsoCloses(Object& button, Object& panel) {
  // The panel must come from BuildPopup, which gives it the PopupAnimation, and the button from
  // PictureButton, whose Button is used here without a check. The listener is added to the one the
  // button already has and does not replace it.
  auto& close = panel.AddComponent<PopupClose>();
  close.popup = panel.GetComponent<PopupAnimation>();
  button.GetComponent<engine::Button>()->AddListener(close, "OnHide");
}

// A coin counter on a popup: the balance the player spends from.
void PopupCoins(GameplayBuild& b, Object& card, Vec2 at) {
  Object& pill = UiElement(b.e, card, "Coins", at, {250, 86});
  AddImage(pill, art::Plate(250, 86, 1));
  AddImage(UiElement(b.e, pill, "Icon", {-88, 0}, {84, 84}),
           art::IconPicture(art::Icon::Coin, 84, 1));
  engine::Text& coins = AddText(UiElement(b.e, pill, "Text", {30, 0}, {160, 74}), "0", 50, kWhite);
  // Joins the list of balance texts the game controller holds. The heads-up counter must be in
  // that list first, because BuildPayoutCounter takes the front entry as the balance.
  b.game->totalCoins.emplace_back(coins);
}

}  // namespace

// ---------------------------------------------------------------- heads-up strip

namespace {

// Builds a plate with an icon and a number, and hands back both: the number as the result, the
// icon's rectangle through `iconRect`, which must not be null. The children are named after
// `name`, so "Coins" gives "CoinsIcon" and "CoinsText".
engine::Text& Counter(GameplayBuild& b, Object& parent, std::string name, Vec2 at,
                      engine::PictureRef icon, engine::RectTransform** iconRect) {
  Object& pill = UiElement(b.e, parent, name, at, {260, 92});
  AddImage(pill, art::Plate(260, 92, 1));
  // The icon is meant to overhang: centred at -92 and 96 wide it starts at -140, ten units left of
  // the plate's edge.
  Object& iconObject = UiElement(b.e, pill, name + "Icon", {-92, 0}, {96, 96});
  AddImage(iconObject, std::move(icon));
  *iconRect = iconObject.GetComponent<engine::RectTransform>();
  // Six digits fit the box: a longer balance shrinks to it.
  return AddText(UiElement(b.e, pill, name + "Text", {34, 0}, {170, 80}), "0", 52, kWhite);
}

}  // namespace

// Has to run before the other builders that use its results: it creates the timer, puts the first
// entry in totalCoins, and sets coinTarget and starTarget, where coins and the win star fly to.
void BuildHud(GameplayBuild& b) {
  Object& hud =
      UiElement(b.e, *b.canvas, "Hud", {L::kWidth / 2, L::Height(b.e) - L::kHudHeight / 2},
                {L::kWidth, L::kHudHeight});
  AddImage(hud, nullptr, {0.08f, 0.14f, 0.30f, 0.55f});

  b.game->lvlTxt = &StrokedCaption(
      AddText(UiElement(b.e, hud, "LevelCaption", {0, 62}, {440, 100}), "", 76, kCream));
  // The first balance text, which BuildPayoutCounter later relies on finding at the front.
  b.game->totalCoins.emplace_back(Counter(b, hud, "Coins", {-385, 62},
                                          art::IconPicture(art::Icon::Coin, 96, 1), &b.coinTarget));
  b.game->totalStars =
      &Counter(b, hud, "Stars", {385, 62}, art::IconPicture(art::Icon::Star, 96, 1), &b.starTarget);
  // The pulse sits on the star icon itself and is given the star count's text to watch.
  auto& pulse = b.starTarget->object().AddComponent<CounterPulse>();
  pulse.counter = b.game->totalStars;
  pulse.icon = &b.starTarget->object();

  // The countdown's caption; "100:00" fits its box.
  Object& timerObject = b.e.CreateObject("Timer", &b.game->object());
  // The timer component hangs under the game object, apart from its display; the two are joined
  // through timeText alone.
  auto& timer = timerObject.AddComponent<Timer>();
  b.game->timer = &timer;
  // The effects find this object by its name, and lay an ice picture of the same 300 by 92 over
  // it.
  Object& clock = UiElement(b.e, hud, "TimerDisplay", {0, -62}, {300, 92});
  AddImage(clock, art::Plate(300, 92, 1));
  AddImage(UiElement(b.e, clock, "TimerIcon", {-104, 0}, {84, 84}),
           art::IconPicture(art::Icon::Clock, 84, 1));
  timer.timeText =
      &AddText(UiElement(b.e, clock, "TimerText", {34, 0}, {190, 80}), "00:00", 54, kWhite);

  PictureButton(b, hud, "HomeButton", {-450, -62}, {118, 96}, art::ButtonColor::Blue, "", *b.game,
                "Home");
  // Looks up the button just built, so the name must not be used twice in the scene; the lose
  // panel's own button is called "LoseHomeButton".
  Object& home = *b.e.Find("HomeButton");
  AddImage(UiElement(b.e, home, "Icon", {0, 4}, {64, 64}),
           art::IconPicture(art::Icon::Home, 64, 1));
}

// ---------------------------------------------------------------- booster bar

void BuildBoosterBar(GameplayBuild& b) {
  struct Booster {
    const char* name;
    engine::PictureRef icon;
    art::ButtonColor color;
    const char* op;
    // A pointer to the GameController field that shows this booster's stock, so one loop can fill
    // three different fields.
    engine::Ref<engine::Text> GameController::*stock;
  };
  // The unlock order: freeze after 3 levels, shuffle after 6, find-match after 9.
  const Booster boosters[] = {
      {"FreezeButton", art::IconPicture(art::Icon::Snowflake, 120, 1), art::ButtonColor::Blue,
       "FreezeTime", &GameController::freezePowerTxt},
      {"ShuffleButton", art::IconPicture(art::Icon::Shuffle, 120, 1), art::ButtonColor::Purple,
       "ShuffleGoods", &GameController::shufflePowerTxt},
      {"MatchButton", art::IconPicture(art::Icon::Hammer, 120, 1), art::ButtonColor::Orange,
       "FindMatch", &GameController::matchPowerTxt}};
  // Stands directly on the banner strip: its centre is the banner's height plus half its own.
  Object& bar = UiElement(b.e, *b.canvas, "Boosters",
                          {L::kWidth / 2, L::kBannerHeight + L::kBoosterHeight / 2},
                          {L::kWidth, L::kBoosterHeight});
  // The order of the table counts: boosterBtn is filled in it, and index 0 is taken to be the
  // freeze button. Centres fall at -270, 0 and 270, which leaves 60 between buttons 210 wide.
  for (int i = 0; i < 3; ++i) {
    const Booster& booster = boosters[i];
    Object& button = PictureButton(b, bar, booster.name, {float(i - 1) * 270, 6}, {210, 176},
                                   booster.color, "", *b.game, booster.op);
    // A booster starts locked, faded and deaf to presses. The game controller gets this group, and
    // BuildBoosterLocks passes the same one to the padlock, so both go by one state.
    auto& locked = button.AddComponent<engine::CanvasGroup>();
    locked.interactable = false;
    locked.alpha = kLockedAlpha;
    b.game->boosterBtn.emplace_back(locked);
    if (i == 0) b.game->freezeTimeBtn = button.GetComponent<engine::Button>();
    AddImage(UiElement(b.e, button, "Icon", {0, 8}, {120, 120}), booster.icon);
    // The stock badge at the top-right corner; up to three digits fit it.
    Object& badge = UiElement(b.e, button, "Stock", {78, 66}, {76, 76});
    AddImage(badge, art::IconPicture(art::Icon::Badge, 76, 1));
    // The member access binds tighter than the pointer-to-member operator, so this reads
    // booster.stock first and then assigns that field of the game controller.
    b.game->*booster.stock =
        &AddText(UiElement(b.e, badge, "Text", {0, 2}, {60, 56}), "0", 44, kWhite);
  }
  // A tinted strip that keeps the bottom kBannerHeight of the canvas clear of game controls.
  Object& banner = UiElement(b.e, *b.canvas, "BannerArea", {L::kWidth / 2, L::kBannerHeight / 2},
                             {L::kWidth, L::kBannerHeight});
  AddImage(banner, nullptr, {0.03f, 0.05f, 0.12f, 0.45f});
}

// ---------------------------------------------------------------- popups

void BuildWinPanel(GameplayBuild& b) {
  // The card is 760 high, so its bottom edge is at -380. The two buttons below take -185 to -35
  // and -340 to -200, which leaves 40 under the lower one.
  Popup p = BuildPopup(b, "WinPanel", {860, 760}, "Level complete!");
  Object& stars = UiElement(b.e, p.card, "WinStars", {-170, 80}, {300, 130});
  AddImage(UiElement(b.e, stars, "Icon", {-80, 0}, {120, 120}),
           art::IconPicture(art::Icon::Star, 120, 1));
  b.game->winStarsTxt = &AddText(UiElement(b.e, stars, "Text", {60, 0}, {160, 110}), "0", 72, kInk);
  Object& coins = UiElement(b.e, p.card, "WinCoins", {170, 80}, {300, 130});
  AddImage(UiElement(b.e, coins, "Icon", {-80, 0}, {120, 120}),
           art::IconPicture(art::Icon::Coin, 120, 1));
  // "+48" at most, the doubled reward.
  b.game->winCoinTxt = &AddText(UiElement(b.e, coins, "Text", {60, 0}, {160, 110}), "+0", 72, kInk);

  // The caption is left empty because the advert icon and the word come from IconCaption on the
  // next step.
  Object& twice = PictureButton(b, p.card, "DoubleButton", {0, -110}, {500, 150},
                                art::ButtonColor::Orange, "", *b.game, "DoubleReward");
  IconCaption(b, twice, art::IconPicture(art::Icon::Advert, 76, 1), "Double", 360);
  PictureButton(b, p.card, "NextButton", {0, -270}, {420, 140}, art::ButtonColor::Green, "Next",
                *b.game, "NextLevel", 64);
  // The game controller gets the root and not the card, so switching the panel takes its backdrop
  // along.
  b.game->winPanel = &p.root;
}

void BuildTimerPanel(GameplayBuild& b) {
  Popup p = BuildPopup(b, "TimerPanel", {860, 760}, "Time's up!");
  AddImage(UiElement(b.e, p.card, "Clock", {0, 110}, {150, 150}),
           art::IconPicture(art::Icon::Clock, 150, 1));
  // The number is written out here and again in the lose panel, so a change to the time granted
  // has to be made in both texts.
  AddText(UiElement(b.e, p.card, "Offer", {0, -20}, {720, 80}), "31 more seconds?", 54, kInk);
  Object& more = PictureButton(b, p.card, "ContinueAdButton", {0, -140}, {520, 150},
                               art::ButtonColor::Green, "", *b.game, "RetryWithAd");
  IconCaption(b, more, art::IconPicture(art::Icon::Advert, 76, 1), "Continue", 400);
  Object& giveUp = PictureButton(b, p.card, "GiveUpButton", {0, -290}, {400, 120},
                                 art::ButtonColor::Red, "Give up", *b.game, "OpenLosePanel", 56);
  // Giving up opens the lose panel, and this second listener closes the time panel so the two do
  // not stay up together. The continue button has no such listener.
  AlsoCloses(giveUp, p.root);
  b.game->timerPanel = &p.root;
}

namespace {

// The heart the lost attempt costs, marked as going.
void BuildLosingHeart(GameplayBuild& b, Object& card, Vec2 at) {
  Object& heart = UiElement(b.e, card, "LostHeart", at, {200, 100});
  // The component stays on the holder and is handed the icon's image alone, so the "-1" beside it
  // is left out of what it draws.
  heart.AddComponent<LosingHeart>().heart = &AddImage(
      UiElement(b.e, heart, "Icon", {-40, 0}, {96, 96}), art::IconPicture(art::Icon::Heart, 96, 1));
  StrokedCaption(AddText(UiElement(b.e, heart, "Text", {55, 0}, {90, 80}), "-1", 60, kLossRed));
}

}  // namespace

// Offers a way on for coins above and ways out below. Of its buttons, "No thanks" is the one also
// bound to close the panel; the others have just their game controller operation.
void BuildLosePanel(GameplayBuild& b) {
  Popup p = BuildPopup(b, "LosePanel", {860, 900}, "Out of time");
  PopupCoins(b, p.card, {-130, 230});
  BuildLosingHeart(b, p.card, {190, 230});
  AddText(UiElement(b.e, p.card, "Offer", {0, 130}, {720, 80}), "31 more seconds?", 54, kInk);
  Object& buy = PictureButton(b, p.card, "ContinueCoinsButton", {0, 10}, {520, 150},
                              art::ButtonColor::Green, "", *b.game, "RetryWithCoins");
  // The price is read from the game controller's constant, so the button cannot show another
  // amount than kContinueCoins.
  IconCaption(b, buy, art::IconPicture(art::Icon::Coin, 76, 1),
              std::to_string(GameController::kContinueCoins), 260);
  Object& noThanks = PictureButton(b, p.card, "NoThanksButton", {0, -140}, {400, 110},
                                   art::ButtonColor::Gray, "No thanks", *b.game, "NoThanks", 52);
  AlsoCloses(noThanks, p.root);
  // Retry and Home share a row: 300 wide at -170 and 170, they leave 40 between them.
  PictureButton(b, p.card, "RetryButton", {-170, -300}, {300, 120}, art::ButtonColor::Blue, "Retry",
                *b.game, "Retry", 56);
  PictureButton(b, p.card, "LoseHomeButton", {170, -300}, {300, 120}, art::ButtonColor::Purple,
                "Home", *b.game, "Home", 56);
  b.game->losePanel = &p.root;
}

void BuildPurchasePopup(GameplayBuild& b) {
  Popup p = BuildPopup(b, "PurchasePopup", {860, 900}, "Get more!");
  // Shares the root with the PopupAnimation BuildPopup added. It holds a picture for each booster
  // kind, and one image, name and quantity are reused for whichever is on offer.
  auto& popup = p.root.AddComponent<PurchasePopup>();
  popup.freezeImg = art::IconPicture(art::Icon::Snowflake, 220, 1);
  popup.shuffleImg = art::IconPicture(art::Icon::Shuffle, 220, 1);
  popup.matchImg = art::IconPicture(art::Icon::Hammer, 220, 1);
  PopupCoins(b, p.card, {0, 250});
  auto& offer = p.root.AddComponent<BoosterOffer>();
  offer.name = &AddText(UiElement(b.e, p.card, "BoosterName", {0, 160}, {700, 80}), "", 62, kInk);
  Object& picture = UiElement(b.e, p.card, "Picture", {-90, 45}, {220, 220});
  // The pictures are drawn at 220 but shown at 0.6 of that, 132 units, which fits them between the
  // name and the description.
  picture.SetLocalScale({0.6f, 0.6f, 1});
  popup.powerupImg = &AddImage(picture, popup.freezeImg);
  popup.quantityTxt =
      &AddText(UiElement(b.e, p.card, "Quantity", {130, 45}, {200, 120}), "+0", 84, kInk);
  offer.does = &AddText(UiElement(b.e, p.card, "BoosterDoes", {0, -65}, {740, 60}), "", 40, kInk);
  // The offer gets the popup itself, from which it can tell what to write in the name and
  // description texts.
  offer.popup = &popup;
  // Unlike the other panels, the buttons here call the PurchasePopup and not the game controller.
  Object& buy = PictureButton(b, p.card, "BuyButton", {0, -175}, {480, 140},
                              art::ButtonColor::Green, "", popup, "OnPurchase");
  // Keeps the text IconCaption returns, as the price differs by offer; "0" is a placeholder until
  // the popup sets it.
  popup.coinTxt = &IconCaption(b, buy, art::IconPicture(art::Icon::Coin, 76, 1), "0", 260);
  Object& ad = PictureButton(b, p.card, "BuyAdButton", {0, -330}, {480, 130},
                             art::ButtonColor::Orange, "", popup, "PurchaseOnAd");
  IconCaption(b, ad, art::IconPicture(art::Icon::Advert, 76, 1), "Free", 300);
  AddCloseCross(b.e, p.card, popup, "OnHide");
  b.game->purchasePopup = &popup;
}

// ---------------------------------------------------------------- coin flights

namespace {

// The heads-up coin counter again, over the win panel's backdrop, where the coins land.
void BuildPayoutCounter(GameplayBuild& b, Object& flights) {
  // Repeats the place of the coin counter in BuildHud: 385 left of the middle, x = 155, and 62
  // above the strip's centre. Moving one means moving the other, or the coins land beside the
  // number.
  const Vec2 at{L::kWidth / 2 - 385, L::Height(b.e) - L::kHudHeight / 2 + 62};
  // Counter writes the icon's rectangle through this pointer, so it needs somewhere to go even
  // though it is not used afterwards.
  engine::RectTransform* icon = nullptr;
  engine::Text& number =
      Counter(b, flights, "PayoutCoins", at, art::IconPicture(art::Icon::Coin, 96, 1), &icon);
  Object& plate = *b.e.Find("PayoutCoins");
  plate.SetActive(false);
  auto& payout = flights.AddComponent<PayoutCounter>();
  // The front entry is the heads-up counter, so BuildHud must have run; on an empty list front()
  // is undefined. The win panel is read on the next line and has to exist by then as well.
  payout.balance = b.game->totalCoins.front();
  payout.panel = b.game->winPanel;
  payout.plate = &plate;
  payout.shown = &number;
}

}  // namespace

// Call this after the heads-up strip and the win panel, whose pointers it copies, and after the
// popups, so that the flights are drawn over them.
void BuildCoinFlights(GameplayBuild& b) {
  // Over the popups: the coins leave the win panel and the shop for the heads-up counter.
  Object& flights = UiElement(b.e, *b.canvas, "CoinFlights", {0, 0}, {0, 0});
  BuildPayoutCounter(b, flights);
  // Added after the payout counter, so a coin passes in front of the plate it lands on.
  Object& coin = UiElement(b.e, flights, "FlyingCoin", {0, 0}, {80, 80});
  AddImage(coin, art::IconPicture(art::Icon::Coin, 80, 1));
  auto& icon = coin.AddComponent<GetItem>();
  icon.mRect = coin.GetComponent<engine::RectTransform>();
  auto& effect = b.e.CreateObject("GetItemEffect").AddComponent<GetItemEffect>();
  // Describes one kind of flying item: the name it is asked for by, the object to use as its
  // template, and the target set by BuildHud.
  Item kind;
  kind.mItemName = GameController::kCoinItem;
  kind.mItemTemplate = &icon;
  kind.mItemToWhere = b.coinTarget;
  kind.mCacheNumber = 20;
  // The list stores a copy, so the fields have to be filled before this line; later changes to
  // `kind` would not reach the effect.
  effect.mGetItem.push_back(kind);
}

}  // namespace content

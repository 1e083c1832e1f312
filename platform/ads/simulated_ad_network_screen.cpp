// The simulated network on the screen: the full-screen card with its countdown and close button,
// the banner and MREC views at their anchors, the advertiser's page and the inspector, and the
// presses and releases they take.
#include <algorithm>
#include <cstdio>

#include "platform/ads/served_ads.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/present/input.h"
#include "platform/present/renderer.h"

namespace engine::ads {

using detail::ServedView;

namespace {
// Components run from 0 to 1 with alpha last. kBackdrop has to stay opaque: the views are drawn
// before it and would otherwise show through around the card.
constexpr Color kBackdrop{0.07f, 0.08f, 0.11f, 1};
constexpr Color kCard{0.97f, 0.96f, 0.93f, 1};
constexpr Color kInk{0.12f, 0.13f, 0.16f, 1};
constexpr Color kMutedInk{0.38f, 0.40f, 0.45f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBadge{0.98f, 0.80f, 0.22f, 1};

Color FormatColour(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen:
      return {0.10f, 0.55f, 0.55f, 1};
    case AdFormat::Interstitial:
      return {0.27f, 0.30f, 0.70f, 1};
    case AdFormat::Rewarded:
      return {0.85f, 0.45f, 0.10f, 1};
    case AdFormat::RewardedInterstitial:
      return {0.78f, 0.25f, 0.42f, 1};
  }
  // Reached only by a value that matches none of the cases above.
  return kInk;
}

// Rectangles start at their lower left corner and y grows upwards; a point on an edge counts as
// inside.
bool Inside(Vec2 p, float x, float y, float w, float h) {
  return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
}

// Rebuilds the square that DrawCloseButton draws, from the same centre and size, so the button
// seen is the one that takes presses.
bool InClose(Vec2 p, float height) {
  const Vec2 c = CloseCentre(height);
  return Inside(p, c.x - kCloseSize / 2, c.y - kCloseSize / 2, kCloseSize, kCloseSize);
}

void PushFill(DrawList& list, ScreenRect rect, Color tint, float fill = 1) {
  DrawItem item;
  item.kind = DrawItem::Kind::Fill;
  item.rect = rect;
  item.tint = tint;
  item.fill = fill;
  list.items.push_back(item);
}

void PushText(DrawList& list, std::string_view text, ScreenRect rect, float size, Color tint,
              TextAlign align = TextAlign::Center) {
  DrawItem item;
  item.kind = DrawItem::Kind::Text;
  item.text = text;
  item.rect = rect;
  item.fontSize = size;
  item.tint = tint;
  item.align = align;
  list.items.push_back(item);
}

// Writes into `out` without giving up its capacity.
template <class... A>
void Format(std::string& out, const char* pattern, A... args) {
  if constexpr (sizeof...(A) == 0) {
    out.assign(pattern);  // a plain text, no pattern to fill
  } else {
    char buffer[160];
    // snprintf returns the length the whole text would have had, or a negative number on failure.
    // The clamp keeps the copy inside the buffer: 200 wanted characters become the 159 that were
    // written, and a failure becomes an empty text.
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    out.assign(buffer, std::size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
  }
}

}  // namespace

// ---------------------------------------------------------------- drawing

void SimulatedAdNetwork::Draw(DrawList& list) {
  // Views go first so that whatever covers the screen hides them. At most one cover is drawn, and
  // Release tests showing_ and landingView_ in this same order, so the close button acts on the
  // cover in sight.
  DrawViews(list);
  if (showing_)
    DrawFullScreen(list);
  else if (landingView_)
    DrawLandingPage(list);
  else if (inspectorOpen_)
    DrawInspector(list);
}

namespace {
// Three tiles side by side: the game's own rows of goods, as its advert would show them.
void PushTiles(DrawList& list, float x, float y, float side) {
  const Color colours[3] = {
      {0.90f, 0.30f, 0.30f, 1}, {0.25f, 0.60f, 0.90f, 1}, {0.98f, 0.75f, 0.20f, 1}};
  // Tiles start 1.2 sides apart: a side of 140 puts them at 0, 168 and 336, a row 476 wide.
  for (int i = 0; i < 3; ++i)
    PushFill(list, {x + float(i) * side * 1.2f, y, side, side}, colours[i]);
}
}  // namespace

void SimulatedAdNetwork::DrawViews(DrawList& list) {
  for (const auto& weak : views_) {
    // The list holds views weakly, so one its owner has dropped is skipped here; the lock keeps
    // the others alive while they are drawn.
    std::shared_ptr<ServedView> v = weak.lock();
    if (!v) continue;
    const ViewInfo info = InfoOf(*v, ScreenHeight());
    if (!info.shown) continue;
    const ScreenRect box{info.x, info.y, info.w, info.h};
    const bool test = IsTestUnit(v->unitId);
    PushFill(list, box, {0.80f, 0.82f, 0.86f, 1});
    PushFill(list, {box.x + 4, box.y + 4, box.w - 8, box.h - 8}, kWhite);
    // The rectangle has a fixed layout of its own, measured from its top and bottom edges, and the
    // continue below skips the banner layout.
    if (info.size == AdSize::MediumRectangle()) {
      PushFill(list, {box.x + 4, box.y + box.h - 190, box.w - 8, 186},
               FormatColour(AdFormat::Interstitial));
      PushText(list, "Shelf Sort", {box.x, box.y + box.h - 150, box.w, 110}, 84, kWhite);
      PushTiles(list, box.x + box.w / 2 - 190, box.y + 330, 120);
      PushText(list, "Sort the shelves, three of a kind", {box.x, box.y + 220, box.w, 70}, 38,
               kInk);
      PushFill(list, {box.x + box.w / 2 - 160, box.y + 60, 320, 110}, {0.20f, 0.65f, 0.35f, 1});
      PushText(list, "Play free", {box.x + box.w / 2 - 160, box.y + 60, 320, 110}, 52, kWhite);
      PushFill(list, {box.x + 16, box.y + box.h - 70, 150, 50}, kBadge);
      PushText(list, test ? "Test ad" : "Ad", {box.x + 16, box.y + box.h - 70, 150, 50}, 32, kInk);
      continue;
    }
    // In a box 180 high, 42% would be 75.6, so the cap of 64 applies. A box 100 high gets tiles of
    // 42.
    const float side = std::min(box.h * 0.42f, 64.f);
    // The 12 lowers the row from the middle: in a box 180 high the tiles span 46 to 110, clear of
    // the badge, which starts at 142.
    PushTiles(list, box.x + 24, box.y + (box.h - side) / 2 - 12, side);
    const float textX = box.x + 24 + side * 3.6f;
    const float buttonW = std::min(240.f, box.w * 0.24f);
    // The text's width is what remains between the tiles and the button, ending 10 short of the
    // button's left edge.
    PushText(list, "Shelf Sort: sort the shelves!",
             {textX, box.y, box.x + box.w - buttonW - 30 - textX, box.h},
             std::min(38.f, box.h * 0.22f), kInk, TextAlign::Left);
    const ScreenRect button{box.x + box.w - buttonW - 20, box.y + box.h * 0.2f, buttonW,
                            box.h * 0.6f};
    PushFill(list, button, {0.20f, 0.65f, 0.35f, 1});
    PushText(list, "Play", button, std::min(44.f, button.h * 0.55f), kWhite);
    const ScreenRect badge{box.x + 4, box.y + box.h - 4 - 34, 110, 34};
    PushFill(list, badge, kBadge);
    PushText(list, test ? "Test ad" : "Ad", badge, 24, kInk);
  }
}

void SimulatedAdNetwork::DrawFullScreen(DrawList& list) {
  // The caller must have checked showing_, as Draw does.
  const Showing& s = *showing_;
  const AdFormat format = s.state->format;
  const float W = kScreenWidth, H = ScreenHeight();
  PushFill(list, {0, 0, W, H}, kBackdrop);
  // Centred as on a 9:16 screen; a longer one shows more backdrop above and below.
  const ScreenRect card{90, 380 + (H - kScreenHeight) / 2, W - 180, 1160};
  // On a screen 2340 high the card starts at 380 + 210 = 590, so its centre is at 1170, half the
  // height. Everything below is placed from the card and moves with it.
  PushFill(list, card, kCard);
  PushFill(list, {card.x, card.y + card.h - 260, card.w, 260}, FormatColour(format));
  PushText(list, FormatName(format), {card.x, card.y + card.h - 200, card.w, 120}, 76, kWhite);
  PushFill(list, {card.x + 40, card.y + card.h - 330, 220, 56}, kBadge);
  PushText(list, IsTestUnit(s.state->unitId) ? "Test ad" : "Ad",
           {card.x + 40, card.y + card.h - 330, 220, 56}, 38, kInk);
  PushTiles(list, card.x + card.w / 2 - 230, card.y + 660, 140);
  PushText(list, "Shelf Sort", {card.x, card.y + 510, card.w, 110}, 96, kInk);
  PushText(list, "a test advert", {card.x, card.y + 430, card.w, 80}, 52, kMutedInk);
  PushText(list, s.state->unitId, {card.x, card.y + 360, card.w, 60}, 32, kMutedInk);

  const double watched = engine_.realtimeSinceStartup() - s.since;
  // The setting may be 0, and the progress bar divides by this value.
  const double watch = std::max(0.001, double(settings_.watchSeconds));
  // Rounds up, so 4.2 s left reads as 5. The small slack absorbs clock rounding: 3.000004 s left
  // shows 3 rather than 4.
  const int left = int(std::ceil(std::max(0.0, watch - watched) - 1e-5));
  // A held reward callback, not the format, selects the reward texts. "Reward earned" then waits
  // for the paid flag and not for the countdown to reach 0.
  const bool paying = bool(s.onReward);
  if (paying && s.paid)
    Format(countdown_, "Reward earned");
  else if (paying)
    Format(countdown_, "Reward in %d s", left);
  else if (left > 0)
    Format(countdown_, "Ad ends in %d s", left);
  else
    Format(countdown_, "You can close the ad");
  PushText(list, countdown_, {card.x, card.y + 240, card.w, 90}, 60, kInk);
  PushFill(list, {card.x + 80, card.y + 190, card.w - 160, 24}, {0.86f, 0.87f, 0.90f, 1});
  // Lies exactly over the grey track and fills only the watched share: 1.5 s of 5 s gives 0.3. The
  // share stops at 1 when the ad stays up longer.
  PushFill(list, {card.x + 80, card.y + 190, card.w - 160, 24}, FormatColour(format),
           float(std::min(1.0, watched / watch)));
  const char* footer = paying && !s.paid ? "Close before the end and no reward is paid"
                       : paying          ? "Close the ad to go back to the game"
                                         : "Tap the card to visit the advertiser";
  PushText(list, footer, {card.x, card.y + 60, card.w, 70}, 34, kMutedInk);
  DrawCloseButton(list);
}

void SimulatedAdNetwork::DrawCloseButton(DrawList& list) {
  const Vec2 c = CloseCentre(ScreenHeight());
  const ScreenRect box{c.x - kCloseSize / 2, c.y - kCloseSize / 2, kCloseSize, kCloseSize};
  PushFill(list, box, {0.25f, 0.26f, 0.30f, 1});
  PushText(list, "X", box, 72, kWhite);
}

void SimulatedAdNetwork::DrawLandingPage(DrawList& list) {
  const float W = kScreenWidth, H = ScreenHeight();
  PushFill(list, {0, 0, W, H}, kCard);
  PushFill(list, {0, H - 260, W, 260}, {0.27f, 0.30f, 0.70f, 1});
  PushText(list, "Advertiser page", {0, H - 200, W, 120}, 72, kWhite);
  PushText(list, "A test ad's landing page.", {0, H / 2, W, 90}, 56, kInk);
  PushText(list, "Close it to go back to the game.", {0, H / 2 - 110, W, 80}, 44, kMutedInk);
  DrawCloseButton(list);
}

void SimulatedAdNetwork::DrawInspector(DrawList& list) {
  const float W = kScreenWidth, H = ScreenHeight();
  PushFill(list, {0, 0, W, H}, {0.10f, 0.11f, 0.14f, 0.96f});
  PushText(list, "Ad inspector", {60, H - 200, W - 120, 110}, 72, kWhite, TextAlign::Left);
  // Counts the lines used in this frame. The strings in lines_ stay from frame to frame and are
  // overwritten in place; a new one is added only when a frame needs more than any before it.
  std::size_t n = 0;
  auto line = [&](auto&&... args) -> std::string& {
    if (n == lines_.size()) lines_.emplace_back().reserve(96);
    std::string& out = lines_[n++];
    Format(out, args...);
    return out;
  };
  // Relies on the full-screen formats being numbered from 0 without gaps.
  for (int f = 0; f < kFullScreenFormats; ++f)
    line("%s: %s", FormatName(AdFormat(f)), StateName(StateOf(AdFormat(f))));
  for (const auto& weak : views_) {
    std::shared_ptr<ServedView> v = weak.lock();
    // A destroyed view can still be held by its owner, so a successful lock is not enough.
    if (!v || v->destroyed) continue;
    const ViewInfo info = InfoOf(*v, ScreenHeight());
    line("View %dx%d at the %s: %s, %s", info.size.width, info.size.height,
         PositionName(info.position), info.shown ? "shown" : "not shown",
         info.loaded ? "loaded" : "no ad");
  }
  line("Test devices: %d, main-thread delivery: %s", int(configuration_.testDeviceIds.size()),
       mainThreadDelivery_ ? "on" : "off");
  line("Recent:");
  // The newest 12 entries, oldest of them first: a log of 30 starts at entry 18, and one of 5
  // starts at 0.
  const std::size_t recent = std::min<std::size_t>(log_.size(), 12);
  for (std::size_t i = log_.size() - recent; i < log_.size(); ++i) line("  %s", log_[i].c_str());
  // Drawing waits until all lines are written, so lines_ no longer grows while texts are taken
  // from it. Strings past n are left from a longer frame and are not drawn.
  float y = H - 300;
  for (std::size_t i = 0; i < n; ++i, y -= 70)
    PushText(list, lines_[i], {60, y, W - 120, 60}, 34, {0.85f, 0.87f, 0.92f, 1}, TextAlign::Left);
  DrawCloseButton(list);
}

// ---------------------------------------------------------------- pointer

ServedView* SimulatedAdNetwork::ViewAt(Vec2 screen) {
  // Walks backwards because later views are drawn over earlier ones, so the topmost takes the
  // press. The returned pointer does not keep the view alive; it is null when no shown view is
  // hit.
  for (std::size_t i = views_.size(); i-- > 0;) {
    std::shared_ptr<ServedView> v = views_[i].lock();
    if (!v) continue;
    const ViewInfo info = InfoOf(*v, ScreenHeight());
    if (info.shown && Inside(screen, info.x, info.y, info.w, info.h)) return v.get();
  }
  return nullptr;
}

bool SimulatedAdNetwork::TakePress(Vec2 screen) {
  if (covering()) {
    // A tap that lands as the card opens was meant for the screen beneath: it clicks nothing.
    const bool justOpened = showing_ && showingSeconds() < kClickGuardSeconds;
    pressed_ = InClose(screen, ScreenHeight()) ? PressTarget::Close
               : justOpened                    ? PressTarget::None
                                               : PressTarget::Body;
    return true;  // nothing under a full-screen view can be touched
  }
  if (ServedView* v = ViewAt(screen)) {
    pressed_ = PressTarget::View;
    // Held weakly, so a view that goes away between press and release is not kept alive by the
    // press.
    pressedView_ = v->weak_from_this();
    return true;
  }
  return false;
}

void SimulatedAdNetwork::Release(Vec2 screen) {
  // Cleared before acting, so one press leads to at most one action.
  const PressTarget target = pressed_;
  pressed_ = PressTarget::None;
  if (target == PressTarget::Close && InClose(screen, ScreenHeight())) {
    if (showing_)
      CloseFullScreen();
    else if (landingView_)
      CloseLandingPage();
    else
      CloseInspector();
  } else if (target == PressTarget::Body && showing_ && !InClose(screen, ScreenHeight())) {
    // The whole screen outside the close button counts as the card, backdrop included. On the
    // landing page or the inspector such a tap does nothing.
    Click();
  } else if (target == PressTarget::View) {
    std::shared_ptr<ServedView> v = pressedView_.lock();
    // The release must land on the view that was pressed; sliding onto another one or off it
    // cancels the click.
    if (v && ViewAt(screen) == v.get()) ClickView(v);
  }
}

}  // namespace engine::ads

#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <cstdio>

#include "platform/present/input.h"
#include "platform/present/renderer.h"

namespace engine::ads {
namespace detail {

// What the network knows of one ad it served; shared by the ad's handle and the screen.
struct ServedAdState {
  AdFormat format;
  std::string unitId;
  ResponseInfo response;
  bool shown = false;
  bool destroyed = false;
};

template <class Api>
class ServedAd : public Api, public std::enable_shared_from_this<ServedAd<Api>> {
 public:
  ServedAd(SimulatedAdNetwork& network, std::shared_ptr<ServedAdState> state)
      : network_(network), state_(std::move(state)) {}
  bool CanShowAd() const override { return !state_->shown && !state_->destroyed; }
  void Destroy() override { state_->destroyed = true; }
  std::optional<ResponseInfo> GetResponseInfo() const override { return state_->response; }

 protected:
  void Present(RewardCallback onReward) {
    network_.ShowFullScreen(this->shared_from_this(), state_, std::move(onReward));
  }

 private:
  SimulatedAdNetwork& network_;
  std::shared_ptr<ServedAdState> state_;
};

template <class Api>
class PlainAd final : public ServedAd<Api> {
 public:
  using ServedAd<Api>::ServedAd;
  void Show() override { this->Present(nullptr); }
};

template <class Api>
class PayingAd final : public ServedAd<Api> {
 public:
  using ServedAd<Api>::ServedAd;
  void Show(RewardCallback onReward) override { this->Present(std::move(onReward)); }
};

class ServedView final : public BannerView, public std::enable_shared_from_this<ServedView> {
 public:
  ServedView(SimulatedAdNetwork& network, std::string unitId, AdSize size, AdPosition position)
      : network(network), unitId(std::move(unitId)), size(size), position(position) {}

  void LoadAd(const AdRequest& request) override {
    if (!destroyed) network.LoadView(shared_from_this(), request);
  }
  void Show() override {
    if (destroyed) return;
    visible = true;
    network.ViewShown(shared_from_this());
  }
  void Hide() override { visible = false; }
  void Destroy() override {
    if (destroyed) return;
    destroyed = true;
    visible = false;
    network.NoteViewDestroyed(*this);
  }
  std::optional<ResponseInfo> GetResponseInfo() const override { return response; }

  SimulatedAdNetwork& network;
  const std::string unitId;
  const AdSize size;  // resolved: never the full-width marker
  const AdPosition position;
  bool visible = true;  // not hidden; it shows once it has an ad
  bool loaded = false;
  bool destroyed = false;
  bool impressionDue = false;  // loaded while hidden: the impression waits for a show
  int generation = 0;          // the latest load; older answers are dropped
  std::optional<ResponseInfo> response;
};

}  // namespace detail

using detail::ServedAdState;
using detail::ServedView;

namespace {

constexpr std::size_t kNetworkLogLines = 40;
constexpr float kCloseSize = 130;
// In the top right corner of a screen `height` pixels high (taller than 1920 on a long phone).
Vec2 CloseCentre(float height) {
  return {SimulatedAdNetwork::kScreenWidth - 105, height - 105};
}
constexpr const char* kAdapter = "ShelfAds.Network";
const Reward kTestReward{"reward", 1};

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
  return kInk;
}

bool Inside(Vec2 p, float x, float y, float w, float h) {
  return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
}

bool InClose(Vec2 p, float height) {
  const Vec2 c = CloseCentre(height);
  return Inside(p, c.x - kCloseSize / 2, c.y - kCloseSize / 2, kCloseSize, kCloseSize);
}

bool IsTestUnit(const std::string& unitId) {
  return unitId.rfind(kTestUnitPrefix, 0) == 0;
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
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    out.assign(buffer, std::size_t(std::clamp(n, 0, int(sizeof buffer) - 1)));
  }
}

}  // namespace

const char* FormatName(AdFormat format) {
  static constexpr const char* kNames[] = {"App open", "Interstitial", "Rewarded",
                                           "Rewarded interstitial"};
  return kNames[int(format)];
}

const char* PositionName(AdPosition position) {
  static constexpr const char* kNames[] = {"top",         "bottom",       "top-left", "top-right",
                                           "bottom-left", "bottom-right", "centre"};
  return kNames[int(position)];
}

const char* StateName(FormatState state) {
  static constexpr const char* kNames[] = {"empty", "loading", "loaded", "showing"};
  return kNames[int(state)];
}

namespace {
// Which SDK an engine's game talks to, when it is not the simulated network.
struct InstalledSdk : System {
  explicit InstalledSdk(Engine&) {}
  AdSdk* sdk = nullptr;
};
}  // namespace

AdSdk& AdSdk::Of(Engine& engine) {
  if (AdSdk* installed = engine.Get<InstalledSdk>().sdk) return *installed;
  return engine.Get<SimulatedAdNetwork>();
}

void AdSdk::Install(Engine& engine, AdSdk& sdk) {
  engine.Get<InstalledSdk>().sdk = &sdk;
}

struct SimulatedAdNetwork::Showing {
  std::shared_ptr<FullScreenAd> ad;
  std::shared_ptr<ServedAdState> state;
  RewardCallback onReward;
  double since;
  bool paid = false;
};

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine)
    : engine_(engine), random_(Random::CurrentSeed() ^ 0x9E3779B97F4A7C15ull) {
  // The network lives as long as the engine, so it never has to take itself off these again.
  engine.Get<Renderer>().AddOverlay(*this);
  engine.Get<Input>().AddOverlay(*this);
  pending_.reserve(16);
  served_.reserve(16);
  views_.reserve(4);
  countdown_.reserve(64);
  title_.reserve(64);
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// ---------------------------------------------------------------- set-up

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

void SimulatedAdNetwork::SetMainThreadDelivery(bool on) {
  mainThreadDelivery_ = on;
}

void SimulatedAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> done) {
  Note("initialise");
  bool fills;
  const double due = DrawAnswer(fills);
  const int latency = int((due - engine_.realtimeSinceStartup()) * 1000);
  Schedule(due, -1, [this, done = std::move(done), latency] {
    initialized_ = true;
    AdapterStatusMap map{
        {kAdapter, {AdapterStatus::State::Ready, "Serves test ads from this device", latency}},
        {"ShelfAds.Mediation", {AdapterStatus::State::NotReady, "No partner networks set up", 0}}};
    Note("initialised");
    if (done) Deliver([done, map] { done(map); });
  });
}

// ---------------------------------------------------------------- loads

double SimulatedAdNetwork::DrawAnswer(bool& fills) {
  const float latency = random_.Range(settings_.minLatency, settings_.maxLatency);
  fills =
      settings_.fillRate >= 1 || (settings_.fillRate > 0 && random_.Value() < settings_.fillRate);
  return engine_.realtimeSinceStartup() + latency;
}

void SimulatedAdNetwork::Schedule(double due, int format, std::function<void()> finish) {
  pending_.push_back({due, order_++, std::move(finish), format});
}

AdError SimulatedAdNetwork::NoFill() const {
  return {3, "No ad to show: the network had no fill for this request."};
}

ResponseInfo SimulatedAdNetwork::NextResponse(const std::string& unitId, const AdRequest&) {
  char id[32];
  std::snprintf(id, sizeof id, "sim-%06d", ++serial_);
  return {id, kAdapter, unitId};
}

AdValue SimulatedAdNetwork::DrawValue() {
  return {std::int64_t(random_.Range(1000, 20000)), "USD"};
}

template <class Ad, class Make>
void SimulatedAdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId,
                                        const AdRequest& request, LoadCallback<Ad> done,
                                        Make make) {
  requests_.push_back({unitId, FormatName(format), request, configuration_.testDeviceIds});
  Note("load " + unitId);
  bool fills;
  const double due = DrawAnswer(fills);
  if (unitId.empty()) fills = false;
  Schedule(due, int(format), [this, format, unitId, request, fills, done = std::move(done), make] {
    if (!fills) {
      const AdError error =
          unitId.empty() ? AdError{1, "Invalid request: the ad unit ID is empty."} : NoFill();
      Note(std::string(FormatName(format)) + ": " + error.message);
      Deliver([done, error] { done(nullptr, error); });
      return;
    }
    auto state = std::make_shared<ServedAdState>(
        ServedAdState{format, unitId, NextResponse(unitId, request)});
    std::erase_if(served_, [](const auto& w) { return w.expired(); });
    served_.push_back(state);
    Note(std::string(FormatName(format)) + ": filled, " + state->response.responseId);
    std::shared_ptr<Ad> ad = make(state);
    Deliver([done, ad] { done(ad, std::nullopt); });
  });
}

void SimulatedAdNetwork::LoadAppOpenAd(const std::string& unitId, ScreenOrientation,
                                       const AdRequest& request, LoadCallback<AppOpenAd> done) {
  LoadFullScreen<AppOpenAd>(AdFormat::AppOpen, unitId, request, std::move(done), [this](auto s) {
    return std::make_shared<detail::PlainAd<AppOpenAd>>(*this, s);
  });
}

void SimulatedAdNetwork::LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                            LoadCallback<InterstitialAd> done) {
  LoadFullScreen<InterstitialAd>(
      AdFormat::Interstitial, unitId, request, std::move(done),
      [this](auto s) { return std::make_shared<detail::PlainAd<InterstitialAd>>(*this, s); });
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                                        LoadCallback<RewardedAd> done) {
  LoadFullScreen<RewardedAd>(AdFormat::Rewarded, unitId, request, std::move(done), [this](auto s) {
    return std::make_shared<detail::PayingAd<RewardedAd>>(*this, s);
  });
}

void SimulatedAdNetwork::LoadRewardedInterstitialAd(const std::string& unitId,
                                                    const AdRequest& request,
                                                    LoadCallback<RewardedInterstitialAd> done) {
  LoadFullScreen<RewardedInterstitialAd>(
      AdFormat::RewardedInterstitial, unitId, request, std::move(done), [this](auto s) {
        return std::make_shared<detail::PayingAd<RewardedInterstitialAd>>(*this, s);
      });
}

// ---------------------------------------------------------------- views

std::shared_ptr<BannerView> SimulatedAdNetwork::MakeBannerView(const std::string& unitId,
                                                               AdSize size, AdPosition position) {
  if (size.width == AdSize::kFullWidth) size.width = int(kScreenWidth / kPixelsPerDp);
  auto view = std::make_shared<ServedView>(*this, unitId, size, position);
  std::erase_if(views_, [](const auto& w) { return w.expired(); });
  views_.push_back(view);
  Note("view " + unitId + " " + std::to_string(size.width) + "x" + std::to_string(size.height));
  return view;
}

AdSize SimulatedAdNetwork::AnchoredAdaptiveBannerSize(int width) const {
  if (width == AdSize::kFullWidth) width = int(kScreenWidth / kPixelsPerDp);
  // Our network's anchored adaptive height: a sixth of the width, between 50 and 90 dp.
  return {width, std::clamp(width / 6, 50, 90), true};
}

void SimulatedAdNetwork::LoadView(const std::shared_ptr<ServedView>& view,
                                  const AdRequest& request) {
  requests_.push_back({view->unitId, "Banner view", request, configuration_.testDeviceIds});
  Note("load view " + view->unitId);
  bool fills;
  const double due = DrawAnswer(fills);
  const int generation = ++view->generation;
  std::weak_ptr<ServedView> weak = view;
  Schedule(due, -1, [this, weak, generation, fills, request] {
    std::shared_ptr<ServedView> v = weak.lock();
    if (!v || v->destroyed || v->generation != generation) return;
    if (!fills) {
      Note("view: no fill");
      Deliver([v, error = NoFill()] {
        if (!v->destroyed && v->events.loadFailed) v->events.loadFailed(error);
      });
      return;
    }
    v->loaded = true;
    v->response = NextResponse(v->unitId, request);
    Note("view: filled, " + v->response->responseId);
    Deliver([v] {
      if (!v->destroyed && v->events.loaded) v->events.loaded();
    });
    v->impressionDue = true;
    ViewShown(v);
  });
}

void SimulatedAdNetwork::ViewShown(const std::shared_ptr<ServedView>& view) {
  if (!view->loaded || !view->visible || !view->impressionDue) return;
  view->impressionDue = false;
  Deliver([view, value = DrawValue()] {
    if (view->destroyed) return;
    if (view->events.impressionRecorded) view->events.impressionRecorded();
    if (view->events.paid) view->events.paid(value);
  });
}

void SimulatedAdNetwork::NoteViewDestroyed(const ServedView& view) {
  Note("view destroyed " + view.unitId);
  if (landingView_.get() == &view) CloseLandingPage();
}

SimulatedAdNetwork::ViewInfo SimulatedAdNetwork::InfoOf(const BannerView& view,
                                                        float screenHeight) {
  const auto& v = static_cast<const ServedView&>(view);
  ViewInfo info;
  info.position = v.position;
  info.size = v.size;
  info.w = float(v.size.width) * kPixelsPerDp;
  info.h = float(v.size.height) * kPixelsPerDp;
  const float left = 0, centre = (kScreenWidth - info.w) / 2, right = kScreenWidth - info.w;
  const float bottom = 0, middle = (screenHeight - info.h) / 2, top = screenHeight - info.h;
  switch (v.position) {
    case AdPosition::Top:
      info.x = centre, info.y = top;
      break;
    case AdPosition::Bottom:
      info.x = centre, info.y = bottom;
      break;
    case AdPosition::TopLeft:
      info.x = left, info.y = top;
      break;
    case AdPosition::TopRight:
      info.x = right, info.y = top;
      break;
    case AdPosition::BottomLeft:
      info.x = left, info.y = bottom;
      break;
    case AdPosition::BottomRight:
      info.x = right, info.y = bottom;
      break;
    case AdPosition::Center:
      info.x = centre, info.y = middle;
      break;
  }
  info.loaded = v.loaded;
  info.shown = v.loaded && v.visible && !v.destroyed;
  info.destroyed = v.destroyed;
  return info;
}

// ---------------------------------------------------------------- full-screen shows

void SimulatedAdNetwork::ShowFullScreen(std::shared_ptr<FullScreenAd> ad,
                                        std::shared_ptr<ServedAdState> state,
                                        RewardCallback onReward) {
  if (state->destroyed) return;  // a released ad answers nothing
  auto failToOpen = [&](std::string why) {
    Note(std::string(FormatName(state->format)) + ": failed to open");
    Deliver([ad, state, error = AdError{4, std::move(why)}] {
      if (!state->destroyed && ad->events.failedToOpen) ad->events.failedToOpen(error);
    });
  };
  if (state->shown) return failToOpen("The ad has already been shown.");
  state->shown = true;
  if (showing_ || inspectorOpen_ || landingView_)
    return failToOpen("Another full-screen view is on screen.");
  if (settings_.openFailRate > 0 && random_.Value() < settings_.openFailRate)
    return failToOpen("The ad could not be presented.");
  showing_ = std::make_unique<Showing>(
      Showing{ad, state, std::move(onReward), engine_.realtimeSinceStartup()});
  UpdateCover();
  Note(std::string("show ") + FormatName(state->format) + " " + state->response.responseId);
  Deliver([ad, state, value = DrawValue()] {
    if (state->destroyed) return;
    if (ad->events.contentOpened) ad->events.contentOpened();
    if (ad->events.impressionRecorded) ad->events.impressionRecorded();
    if (ad->events.paid) ad->events.paid(value);
  });
}

AdFormat SimulatedAdNetwork::showingFormat() const {
  return showing_ ? showing_->state->format : AdFormat::AppOpen;
}

double SimulatedAdNetwork::showingSeconds() const {
  return showing_ ? engine_.realtimeSinceStartup() - showing_->since : 0;
}

bool SimulatedAdNetwork::showingPaidOrUnpaying() const {
  return !showing_ || !showing_->onReward || showing_->paid || showing_->state->destroyed;
}

void SimulatedAdNetwork::PayIfWatched() {
  Showing* s = showing_.get();
  if (!s || !s->onReward || s->paid || s->state->destroyed) return;
  // A little slack, as float frames never add up to the second exactly.
  if (engine_.realtimeSinceStartup() - s->since + 1e-5 < settings_.watchSeconds) return;
  s->paid = true;
  Note(std::string(FormatName(s->state->format)) + ": reward earned");
  for (int i = 0; i < settings_.rewardReports; ++i)
    Deliver([cb = s->onReward, state = s->state] {
      if (!state->destroyed) cb(kTestReward);
    });
}

void SimulatedAdNetwork::CloseFullScreen() {
  if (!showing_) return;
  std::unique_ptr<Showing> s = std::move(showing_);
  UpdateCover();
  Note(std::string("close ") + FormatName(s->state->format));
  Deliver([ad = s->ad, state = s->state] {
    if (!state->destroyed && ad->events.contentClosed) ad->events.contentClosed();
  });
}

bool SimulatedAdNetwork::Click() {
  if (showing_) {
    Note(std::string("click ") + FormatName(showing_->state->format));
    Deliver([ad = showing_->ad, state = showing_->state] {
      if (!state->destroyed && ad->events.clicked) ad->events.clicked();
    });
    return true;
  }
  if (inspectorOpen_ || landingView_) return false;
  for (std::size_t i = views_.size(); i-- > 0;) {
    std::shared_ptr<ServedView> v = views_[i].lock();
    if (!v || !InfoOf(*v, ScreenHeight()).shown) continue;
    ClickView(v);
    return true;
  }
  return false;
}

void SimulatedAdNetwork::ClickView(const std::shared_ptr<ServedView>& v) {
  // A click opens the advertiser's page over the game, as a phone's browser would.
  Note("click view " + v->unitId);
  landingView_ = v;
  UpdateCover();
  Deliver([v] {
    if (v->destroyed) return;
    if (v->events.clicked) v->events.clicked();
    if (v->events.contentOpened) v->events.contentOpened();
  });
}

void SimulatedAdNetwork::CloseLandingPage() {
  if (!landingView_) return;
  std::shared_ptr<ServedView> v = std::move(landingView_);
  landingView_.reset();
  UpdateCover();
  Deliver([v] {
    if (!v->destroyed && v->events.contentClosed) v->events.contentClosed();
  });
}

void SimulatedAdNetwork::OpenAdInspector(std::function<void(std::optional<AdError>)> closed) {
  if (showing_ || inspectorOpen_ || landingView_) {
    if (closed) Deliver([closed] { closed(AdError{5, "Another full-screen view is on screen."}); });
    return;
  }
  Note("inspector");
  inspectorOpen_ = true;
  inspectorClosed_ = std::move(closed);
  UpdateCover();
}

void SimulatedAdNetwork::CloseInspector() {
  if (!inspectorOpen_) return;
  inspectorOpen_ = false;
  UpdateCover();
  if (auto closed = std::move(inspectorClosed_)) Deliver([closed] { closed(std::nullopt); });
  inspectorClosed_ = nullptr;
}

void SimulatedAdNetwork::UpdateCover() {
  engine_.SetCovered(covering());
}

Vec2 SimulatedAdNetwork::CloseButtonCentre() const {
  return CloseCentre(ScreenHeight());
}

float SimulatedAdNetwork::ScreenHeight() const {
  return float(engine_.app().screenHeight);
}

std::optional<Vec2> SimulatedAdNetwork::ClickPoint() const {
  if (showing_) return Vec2{kScreenWidth / 2, ScreenHeight() / 2};
  if (covering()) return std::nullopt;
  for (std::size_t i = views_.size(); i-- > 0;) {
    std::shared_ptr<ServedView> v = views_[i].lock();
    if (!v) continue;
    const ViewInfo info = InfoOf(*v, ScreenHeight());
    if (info.shown) return Vec2{info.x + info.w / 2, info.y + info.h / 2};
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- state

FormatState SimulatedAdNetwork::StateOf(AdFormat format) const {
  if (showing_ && showing_->state->format == format) return FormatState::Showing;
  for (const PendingLoad& p : pending_)
    if (p.format == int(format)) return FormatState::Loading;
  for (const auto& weak : served_)
    if (auto s = weak.lock(); s && s->format == format && !s->shown && !s->destroyed)
      return FormatState::Loaded;
  return FormatState::Empty;
}

void SimulatedAdNetwork::Note(std::string line) {
  log_.push_back(std::move(line));
  while (log_.size() > kNetworkLogLines) log_.pop_front();
}

// ---------------------------------------------------------------- frames

void SimulatedAdNetwork::Deliver(std::function<void()> event) {
  if (mainThreadDelivery_)
    thread_.Add([engine = &engine_, event = std::move(event)] { engine->Post(event); });
  else
    thread_.Add(std::move(event));
}

void SimulatedAdNetwork::Tick() {
  CompleteDueLoads();
  PayIfWatched();
  thread_.Flush();
}

void SimulatedAdNetwork::CompleteDueLoads() {
  const double now = engine_.realtimeSinceStartup() + 1e-5;
  for (;;) {
    auto due = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
      if (it->due <= now && (due == pending_.end() || it->due < due->due)) due = it;
    if (due == pending_.end()) return;
    std::function<void()> finish = std::move(due->finish);
    pending_.erase(due);
    finish();
  }
}

// ---------------------------------------------------------------- drawing

void SimulatedAdNetwork::Draw(DrawList& list) {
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
  for (int i = 0; i < 3; ++i)
    PushFill(list, {x + float(i) * side * 1.2f, y, side, side}, colours[i]);
}
}  // namespace

void SimulatedAdNetwork::DrawViews(DrawList& list) {
  for (const auto& weak : views_) {
    std::shared_ptr<ServedView> v = weak.lock();
    if (!v) continue;
    const ViewInfo info = InfoOf(*v, ScreenHeight());
    if (!info.shown) continue;
    const ScreenRect box{info.x, info.y, info.w, info.h};
    const bool test = IsTestUnit(v->unitId);
    PushFill(list, box, {0.80f, 0.82f, 0.86f, 1});
    PushFill(list, {box.x + 4, box.y + 4, box.w - 8, box.h - 8}, kWhite);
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
    const float side = std::min(box.h * 0.42f, 64.f);
    PushTiles(list, box.x + 24, box.y + (box.h - side) / 2 - 12, side);
    const float textX = box.x + 24 + side * 3.6f;
    const float buttonW = std::min(240.f, box.w * 0.24f);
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
  const Showing& s = *showing_;
  const AdFormat format = s.state->format;
  const float W = kScreenWidth, H = ScreenHeight();
  PushFill(list, {0, 0, W, H}, kBackdrop);
  // Centred as on a 9:16 screen; a longer one shows more backdrop above and below.
  const ScreenRect card{90, 380 + (H - kScreenHeight) / 2, W - 180, 1160};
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
  const double watch = std::max(0.001, double(settings_.watchSeconds));
  const int left = int(std::ceil(std::max(0.0, watch - watched) - 1e-5));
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
  std::size_t n = 0;
  auto line = [&](auto&&... args) -> std::string& {
    if (n == lines_.size()) lines_.emplace_back().reserve(96);
    std::string& out = lines_[n++];
    Format(out, args...);
    return out;
  };
  for (int f = 0; f < kFullScreenFormats; ++f)
    line("%s: %s", FormatName(AdFormat(f)), StateName(StateOf(AdFormat(f))));
  for (const auto& weak : views_) {
    std::shared_ptr<ServedView> v = weak.lock();
    if (!v || v->destroyed) continue;
    const ViewInfo info = InfoOf(*v, ScreenHeight());
    line("View %dx%d at the %s: %s, %s", info.size.width, info.size.height,
         PositionName(info.position), info.shown ? "shown" : "not shown",
         info.loaded ? "loaded" : "no ad");
  }
  line("Test devices: %d, main-thread delivery: %s", int(configuration_.testDeviceIds.size()),
       mainThreadDelivery_ ? "on" : "off");
  line("Recent:");
  const std::size_t recent = std::min<std::size_t>(log_.size(), 12);
  for (std::size_t i = log_.size() - recent; i < log_.size(); ++i) line("  %s", log_[i].c_str());
  float y = H - 300;
  for (std::size_t i = 0; i < n; ++i, y -= 70)
    PushText(list, lines_[i], {60, y, W - 120, 60}, 34, {0.85f, 0.87f, 0.92f, 1}, TextAlign::Left);
  DrawCloseButton(list);
}

// ---------------------------------------------------------------- pointer

ServedView* SimulatedAdNetwork::ViewAt(Vec2 screen) {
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
               : justOpened    ? PressTarget::None
                               : PressTarget::Body;
    return true;  // nothing under a full-screen view can be touched
  }
  if (ServedView* v = ViewAt(screen)) {
    pressed_ = PressTarget::View;
    pressedView_ = v->weak_from_this();
    return true;
  }
  return false;
}

void SimulatedAdNetwork::Release(Vec2 screen) {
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
    Click();
  } else if (target == PressTarget::View) {
    std::shared_ptr<ServedView> v = pressedView_.lock();
    if (v && ViewAt(screen) == v.get()) ClickView(v);
  }
}

}  // namespace engine::ads

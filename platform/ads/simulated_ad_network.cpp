// The simulated network's logic: set-up, loads and their answers, the life of a served ad and of
// a view, and the state the inspector, the dump and the tests read. What it draws and the presses
// it takes are in simulated_ad_network_screen.cpp.
#include "platform/ads/simulated_ad_network.h"

#include <algorithm>
#include <cstdio>

#include "platform/ads/served_ads.h"
#include "platform/present/input.h"
#include "platform/present/renderer.h"

namespace engine::ads {

using detail::ServedAdState;
using detail::ServedView;

namespace {

// Note() trims the log to this length, dropping the oldest lines first.
constexpr std::size_t kNetworkLogLines = 40;
constexpr const char* kAdapter = "ShelfAds.Network";
const Reward kTestReward{"reward", 1};

}  // namespace

// Indexed by the enumerator's value, so the names must stand in the order AdFormat declares them.
// A format added without a name here would read past the table.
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

// An installed SDK wins over the simulated network. The choice is made anew at each call, so a
// reference kept from before an Install still leads to the earlier SDK.
AdSdk& AdSdk::Of(Engine& engine) {
  if (AdSdk* installed = engine.Get<InstalledSdk>().sdk) return *installed;
  return engine.Get<SimulatedAdNetwork>();
}

// Keeps the bare address and takes no ownership: the SDK must outlive every later use through
// Of().
void AdSdk::Install(Engine& engine, AdSdk& sdk) {
  engine.Get<InstalledSdk>().sdk = &sdk;
}

// The XOR gives the network a seed that differs from the current one yet follows from it, so its
// draws repeat with the run's seed without being the same stream.
SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine)
    : engine_(engine), random_(Random::CurrentSeed() ^ 0x9E3779B97F4A7C15ull) {
  // The network lives as long as the engine, so it never has to take itself off these again.
  engine.Get<Renderer>().AddOverlay(*this);
  engine.Get<Input>().AddOverlay(*this);
  // Capacity set aside up front, not limits: the vectors and texts may still grow past these
  // sizes.
  pending_.reserve(16);
  served_.reserve(16);
  views_.reserve(4);
  countdown_.reserve(64);
  title_.reserve(64);
}

// Defaulted here rather than in the header, because unique_ptr<Showing> needs the complete type to
// delete it, and Showing is defined in served_ads.h.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// ---------------------------------------------------------------- set-up

void SimulatedAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
  configuration_ = configuration;
}

// Deliver() reads the flag when an event is queued, so events already queued keep the route they
// were given.
void SimulatedAdNetwork::SetMainThreadDelivery(bool on) {
  mainThreadDelivery_ = on;
}

void SimulatedAdNetwork::Initialize(std::function<void(const AdapterStatusMap&)> done) {
  Note("initialise");
  bool fills;
  // Initialising borrows a load's draw for its latency; the fill is ignored. With a fill rate
  // strictly between 0 and 1 it still uses up a random value, which shifts the later draws.
  const double due = DrawAnswer(fills);
  // Seconds to whole milliseconds for the adapter's status: an answer due in 0.75 s reports about
  // 750.
  const int latency = int((due - engine_.realtimeSinceStartup()) * 1000);
  // Format -1 matches no AdFormat, so StateOf() never takes this for a loading ad, though
  // HasPendingLoads() does count it.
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
  // Rates of 1 and above, or 0 and below, are settled without a draw. Moving the rate from 1 to
  // 0.5 therefore adds one draw per request and changes what follows in a seeded run.
  fills =
      settings_.fillRate >= 1 || (settings_.fillRate > 0 && random_.Value() < settings_.fillRate);
  return engine_.realtimeSinceStartup() + latency;
}

// New entries go at the back; CompleteDueLoads() relies on that to settle equal due times in
// request order.
void SimulatedAdNetwork::Schedule(double due, int format, std::function<void()> finish) {
  pending_.push_back({due, order_++, std::move(finish), format});
}

AdError SimulatedAdNetwork::NoFill() const {
  return {3, "No ad to show: the network had no fill for this request."};
}

// Numbers are given out when an answer is filled, not when it is requested. If A takes 1.2 s and
// B, asked at the same moment, 0.3 s, B gets sim-000001 and A sim-000002.
ResponseInfo SimulatedAdNetwork::NextResponse(const std::string& unitId, const AdRequest&) {
  char id[32];
  std::snprintf(id, sizeof id, "sim-%06d", ++serial_);
  return {id, kAdapter, unitId};
}

// Takes a draw from the shared stream, so the order in which ads are shown is part of what makes a
// seeded run repeat.
AdValue SimulatedAdNetwork::DrawValue() {
  return {std::int64_t(random_.Range(1000, 20000)), "USD"};
}

// The common path of the four full-screen loads. Record the request, draw latency and fill at
// once, and leave the rest to a closure that runs when due; `make` then builds the handle type for
// the format. As the fill is drawn here, a later change of settings doesn't touch requests already
// waiting.
template <class Ad, class Make>
void SimulatedAdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId,
                                        const AdRequest& request, LoadCallback<Ad> done,
                                        Make make) {
  // The test device ids are copied, so a later SetRequestConfiguration() leaves earlier records as
  // they were.
  requests_.push_back({unitId, FormatName(format), request, configuration_.testDeviceIds});
  Note("load " + unitId);
  bool fills;
  const double due = DrawAnswer(fills);
  // Comes after the draw, so an empty id uses as many random values as a good one, and its error
  // arrives after the same latency as any answer.
  if (unitId.empty()) fills = false;
  // Unit id and request are captured by value: the caller's references may be gone by the time
  // this runs.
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
    // served_ holds weak pointers, so it doesn't keep ads alive. Expired entries are swept before
    // each addition, or the list would grow with each fill.
    std::erase_if(served_, [](const auto& w) { return w.expired(); });
    served_.push_back(state);
    Note(std::string(FormatName(format)) + ": filled, " + state->response.responseId);
    std::shared_ptr<Ad> ad = make(state);
    // The queued event holds the ad until it is raised; after that the ad lives as long as the
    // receiver keeps the pointer or it is on screen.
    Deliver([done, ad] { done(ad, std::nullopt); });
  });
}

void SimulatedAdNetwork::LoadAppOpenAd(const std::string& unitId, ScreenOrientation,
                                       const AdRequest& request, LoadCallback<AppOpenAd> done) {
  // A PlainAd presents itself with a null reward callback, and that null is how PayIfWatched()
  // knows there is nothing to pay.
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
  // The marker must be resolved before the view is built, since its size is const and InfoOf()
  // multiplies it into pixels. 1080 pixels at 3 per dp make 360 dp.
  if (size.width == AdSize::kFullWidth) size.width = int(kScreenWidth / kPixelsPerDp);
  auto view = std::make_shared<ServedView>(*this, unitId, size, position);
  std::erase_if(views_, [](const auto& w) { return w.expired(); });
  // Newest last: Click() and ClickPoint() walk the list backwards, so the view made last counts as
  // topmost.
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
  // Each load outdates the one before. When two overlap, the first answer finds generation 1
  // against the view's 2 and is dropped without an event.
  const int generation = ++view->generation;
  // Weak, so a waiting load doesn't keep alive a view the game has let go.
  std::weak_ptr<ServedView> weak = view;
  Schedule(due, -1, [this, weak, generation, fills, request] {
    std::shared_ptr<ServedView> v = weak.lock();
    if (!v || v->destroyed || v->generation != generation) return;
    if (!fills) {
      Note("view: no fill");
      // Checks destroyed again, as the view may be destroyed between queueing and raising. After a
      // failed refresh `loaded` and `response` are untouched, so an earlier ad stays up.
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
    // Set after the loaded event is queued, so the impression is queued behind it. Each filled
    // load makes one impression due, refreshes included.
    v->impressionDue = true;
    ViewShown(v);
  });
}

// Reached both from a fill and from the view's Show(), whichever comes last. Clearing
// impressionDue keeps it to one impression per filled load, however often the view is hidden and
// shown.
void SimulatedAdNetwork::ViewShown(const std::shared_ptr<ServedView>& view) {
  if (!view->loaded || !view->visible || !view->impressionDue) return;
  view->impressionDue = false;
  // The value is drawn while queueing, not inside the event, so the random stream isn't touched
  // from the delivery thread.
  Deliver([view, value = DrawValue()] {
    if (view->destroyed) return;
    if (view->events.impressionRecorded) view->events.impressionRecorded();
    if (view->events.paid) view->events.paid(value);
  });
}

void SimulatedAdNetwork::NoteViewDestroyed(const ServedView& view) {
  Note("view destroyed " + view.unitId);
  // Otherwise the page of a destroyed view would go on covering the game. The view is already
  // marked destroyed here, so its contentClosed isn't raised.
  if (landingView_.get() == &view) CloseLandingPage();
}

SimulatedAdNetwork::ViewInfo SimulatedAdNetwork::InfoOf(const BannerView& view,
                                                        float screenHeight) {
  // An unchecked cast: the view must be one that MakeBannerView() returned.
  const auto& v = static_cast<const ServedView&>(view);
  ViewInfo info;
  info.position = v.position;
  info.size = v.size;
  info.w = float(v.size.width) * kPixelsPerDp;
  info.h = float(v.size.height) * kPixelsPerDp;
  const float left = 0, centre = (kScreenWidth - info.w) / 2, right = kScreenWidth - info.w;
  // The origin is bottom-left, so top anchors subtract the height. A 320x50 dp view is 960x150
  // pixels; on a 1920 high screen Top puts it at (60, 1770) and BottomRight at (120, 0).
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
  // Captures by reference, as it is called before this method returns; the event it queues takes
  // its own copies of the pointers.
  auto failToOpen = [&](std::string why) {
    Note(std::string(FormatName(state->format)) + ": failed to open");
    Deliver([ad, state, error = AdError{4, std::move(why)}] {
      if (!state->destroyed && ad->events.failedToOpen) ad->events.failedToOpen(error);
    });
  };
  if (state->shown) return failToOpen("The ad has already been shown.");
  // Set before the checks below, so an ad that fails to open is used up too: CanShowAd() turns
  // false and the game must load another.
  state->shown = true;
  if (showing_ || inspectorOpen_ || landingView_)
    return failToOpen("Another full-screen view is on screen.");
  if (settings_.openFailRate > 0 && random_.Value() < settings_.openFailRate)
    return failToOpen("The ad could not be presented.");
  // Holds the ad itself, so it stays on screen and can still raise events if the game drops its
  // handle.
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

// Gives AppOpen when nothing is showing, so ask fullScreenShowing() first.
AdFormat SimulatedAdNetwork::showingFormat() const {
  return showing_ ? showing_->state->format : AdFormat::AppOpen;
}

double SimulatedAdNetwork::showingSeconds() const {
  return showing_ ? engine_.realtimeSinceStartup() - showing_->since : 0;
}

// Also true with no ad on screen or with a destroyed one, since neither can pay any more: the same
// cases in which PayIfWatched() gives up.
bool SimulatedAdNetwork::showingPaidOrUnpaying() const {
  return !showing_ || !showing_->onReward || showing_->paid || showing_->state->destroyed;
}

void SimulatedAdNetwork::PayIfWatched() {
  Showing* s = showing_.get();
  if (!s || !s->onReward || s->paid || s->state->destroyed) return;
  // A little slack, as float frames never add up to the second exactly.
  if (engine_.realtimeSinceStartup() - s->since + 1e-5 < settings_.watchSeconds) return;
  // Marked before the reports are queued, so later ticks don't pay again. With watch=5 an ad
  // opened at 10.0 s pays on the first tick from about 15.0 s; reward-reports=3 queues the
  // callback three times for that one payment.
  s->paid = true;
  Note(std::string(FormatName(s->state->format)) + ": reward earned");
  for (int i = 0; i < settings_.rewardReports; ++i)
    Deliver([cb = s->onReward, state = s->state] {
      if (!state->destroyed) cb(kTestReward);
    });
}

void SimulatedAdNetwork::CloseFullScreen() {
  if (!showing_) return;
  // showing_ must be empty before UpdateCover() asks covering(). Closing before the reward is due
  // forfeits it, while reports already queued carry their own callback and still arrive.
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
  // Counts down with an unsigned index: the test comes before the decrement, so an empty list ends
  // at once and index 0 is still visited.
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
  // Shared ownership keeps the view alive while its page is open, even if the game lets go of it.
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
    // Refused at once, without a latency. When the inspector does open, the callback waits in
    // inspectorClosed_ until CloseInspector() answers with no error.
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
  // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
  inspectorClosed_ = nullptr;
}

// Must follow each change to showing_, inspectorOpen_ or landingView_, or the engine goes on with
// the old covered state.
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
  // The full-screen ad is dealt with above, so this means the inspector or the advertiser's page,
  // where Click() finds nothing to click either.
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

// Runs both in normal frames and while the game is covered, or a rewarded ad could never reach its
// watch time. Flush comes last so that it takes in events queued by the two steps before it.
void SimulatedAdNetwork::Tick() {
  CompleteDueLoads();
  PayIfWatched();
  thread_.Flush();
}

void SimulatedAdNetwork::CompleteDueLoads() {
  const double now = engine_.realtimeSinceStartup() + 1e-5;
  for (;;) {
    auto due = pending_.end();
    // Picks the earliest due; the strict comparison leaves ties to the entry requested first. At
    // 3.1 s, dues of 3.0, 2.5 and 2.5 finish as second, third, first.
    for (auto it = pending_.begin(); it != pending_.end(); ++it)
      if (it->due <= now && (due == pending_.end() || it->due < due->due)) due = it;
    if (due == pending_.end()) return;
    // Taken out and erased before it is called, so the list is consistent if finishing schedules
    // more. The search then starts afresh, holding no iterator across the call.
    std::function<void()> finish = std::move(due->finish);
    pending_.erase(due);
    finish();
  }
}

}  // namespace engine::ads

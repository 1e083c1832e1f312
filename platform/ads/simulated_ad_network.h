// Our own ad network behind the advertising SDK's calls. It behaves the way a real one does:
// answers come after a latency and may bring no ad, events are raised on the network's own
// thread (or on the main thread when asked), a full-screen ad takes over the screen until the
// player closes it, and views sit at their anchors over the game. Latency and watching run on
// the engine's real time, and every draw comes from the network's own seeded stream, so a
// seeded run repeats exactly, adverts included.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/delivery_thread.h"
#include "platform/ads/network_settings.h"
#include "platform/engine.h"
#include "platform/present/screen_overlay.h"
#include "platform/random.h"

namespace engine::ads {

enum class AdFormat { AppOpen, Interstitial, Rewarded, RewardedInterstitial };
inline constexpr int kFullScreenFormats = 4;
const char* FormatName(AdFormat format);  // "App open", "Interstitial", ...

const char* PositionName(AdPosition position);  // "top", "bottom", "bottom-left", ...

enum class FormatState { Empty, Loading, Loaded, Showing };
const char* StateName(FormatState state);  // "empty", "loading", "loaded", "showing"

// The units the network always serves test ads from.
inline constexpr const char* kTestUnitPrefix = "test-unit/";

namespace detail {
struct ServedAdState;
class ServedView;
}  // namespace detail

class SimulatedAdNetwork final : public System, public AdSdk, public ScreenOverlay {
 public:
  // The logical screen the network lays its views out on, and its pixels per dp.
  static constexpr float kScreenWidth = 1080, kScreenHeight = 1920;
  static constexpr float kPixelsPerDp = kScreenWidth / 360;
  // A press on a full-screen card this soon after it opened is no click: it was aimed at what
  // the card covered (ad networks count such clicks as accidental).
  static constexpr double kClickGuardSeconds = 0.5;

  explicit SimulatedAdNetwork(Engine& engine);
  ~SimulatedAdNetwork() override;

  NetworkSettings& settings() { return settings_; }
  void Reseed(std::uint64_t seed) { random_.Seed(seed); }

  // ---- What is going on, for the inspector, dumps and tests ----
  FormatState StateOf(AdFormat format) const;
  bool HasPendingLoads() const { return !pending_.empty(); }
  bool initialized() const { return initialized_; }
  const RequestConfiguration& requestConfiguration() const { return configuration_; }
  bool mainThreadDelivery() const { return mainThreadDelivery_; }
  // Every ad request made so far, in order: what it was for and what it carried.
  struct RequestRecord {
    std::string unitId;
    std::string what;  // a format name, or "Banner view"
    AdRequest request;
    std::vector<std::string> testDeviceIds;  // the request configuration's, when it was made
  };
  const std::vector<RequestRecord>& requests() const { return requests_; }
  struct ViewInfo {
    AdPosition position = AdPosition::Top;
    AdSize size;         // in dp, as resolved (an adaptive width is the screen's)
    float x = 0, y = 0;  // bottom-left corner in screen pixels, origin bottom-left
    float w = 0, h = 0;
    bool shown = false;  // on the screen now: loaded and not hidden
    bool loaded = false;
    bool destroyed = false;
  };
  // A view this network made, on a logical screen `screenHeight` pixels high (the top
  // anchors follow a long phone's top edge).
  static ViewInfo InfoOf(const BannerView& view, float screenHeight = kScreenHeight);
  // The network's own lines (requests, answers, shows), the newest last; kept to a few dozen.
  const std::deque<std::string>& networkLog() const { return log_; }
  std::thread::id deliveryThreadId() const { return thread_.id(); }

  // ---- The player, as the scenario runner and tests drive it ----
  // The full-screen ad on screen, if any (its format), and how long it has been up.
  bool fullScreenShowing() const { return showing_ != nullptr; }
  AdFormat showingFormat() const;
  double showingSeconds() const;
  // True once the ad on screen has paid, or would pay no reward at all.
  bool showingPaidOrUnpaying() const;
  void CloseFullScreen();
  // A click on what is on screen: the full-screen ad, else the topmost shown view. False when
  // there is nothing to click.
  bool Click();
  bool inspectorOpen() const { return inspectorOpen_; }
  void CloseInspector();
  bool landingPageOpen() const { return landingView_ != nullptr; }
  void CloseLandingPage();
  // Whether a full-screen ad, the advertiser's page or the inspector covers the game.
  bool covering() const { return showing_ || inspectorOpen_ || landingView_; }
  // Where the close button of whatever covers the screen is, for a tap.
  Vec2 CloseButtonCentre() const;
  // Where a tap clicks an ad: the full-screen ad's card, else the topmost view on screen.
  std::optional<Vec2> ClickPoint() const;

  // ---- AdSdk ----
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void SetMainThreadDelivery(bool on) override;
  void Initialize(std::function<void(const AdapterStatusMap&)> done) override;
  void LoadAppOpenAd(const std::string& unitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback<AppOpenAd> done) override;
  void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                          LoadCallback<InterstitialAd> done) override;
  void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                      LoadCallback<RewardedAd> done) override;
  void LoadRewardedInterstitialAd(const std::string& unitId, const AdRequest& request,
                                  LoadCallback<RewardedInterstitialAd> done) override;
  std::shared_ptr<BannerView> MakeBannerView(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
  AdSize AnchoredAdaptiveBannerSize(int width) const override;
  void OpenAdInspector(std::function<void(std::optional<AdError>)> closed) override;

  // ---- System ----
  void AfterRoutines(Engine&) override { Tick(); }
  void WhileCovered(Engine&) override { Tick(); }

  // ---- ScreenOverlay ----
  void Draw(DrawList& list) override;
  bool TakePress(Vec2 screen) override;
  void Release(Vec2 screen) override;

  // Called by the network's own ads and views.
  void ShowFullScreen(std::shared_ptr<FullScreenAd> ad,
                      std::shared_ptr<detail::ServedAdState> state, RewardCallback onReward);
  void LoadView(const std::shared_ptr<detail::ServedView>& view, const AdRequest& request);
  void ViewShown(const std::shared_ptr<detail::ServedView>& view);
  void NoteViewDestroyed(const detail::ServedView& view);

 private:
  struct PendingLoad {
    double due;
    long order;
    std::function<void()> finish;  // on the main thread, when due
    int format;                    // an AdFormat, or -1 for a view
  };
  struct Showing;
  enum class PressTarget { None, Close, Body, View };

  // Every answer and event goes through here: raised on the delivery thread, or handed from
  // there to the main thread when main-thread delivery is on.
  void Deliver(std::function<void()> event);
  template <class Ad, class Make>
  void LoadFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request,
                      LoadCallback<Ad> done, Make make);
  // Draws the latency and the fill of one request; returns the answer's due time.
  double DrawAnswer(bool& fills);
  void Schedule(double due, int format, std::function<void()> finish);
  void Tick();
  void CompleteDueLoads();
  void PayIfWatched();
  void UpdateCover();
  void Note(std::string line);
  ResponseInfo NextResponse(const std::string& unitId, const AdRequest& request);
  AdValue DrawValue();
  AdError NoFill() const;

  // Drawing and the pointer.
  void DrawViews(DrawList& list);
  void DrawFullScreen(DrawList& list);
  void DrawInspector(DrawList& list);
  void DrawLandingPage(DrawList& list);
  void DrawCloseButton(DrawList& list);
  float ScreenHeight() const;  // the logical screen's, which the full-screen pages cover
  detail::ServedView* ViewAt(Vec2 screen);
  void ClickView(const std::shared_ptr<detail::ServedView>& view);

  Engine& engine_;
  NetworkSettings settings_;
  RandomStream random_;
  DeliveryThread thread_;
  bool mainThreadDelivery_ = false;
  bool initialized_ = false;
  RequestConfiguration configuration_;
  std::vector<RequestRecord> requests_;
  std::vector<PendingLoad> pending_;
  long order_ = 0;
  int serial_ = 0;
  std::vector<std::weak_ptr<detail::ServedAdState>> served_;
  std::vector<std::weak_ptr<detail::ServedView>> views_;
  std::unique_ptr<Showing> showing_;
  bool inspectorOpen_ = false;
  std::function<void(std::optional<AdError>)> inspectorClosed_;
  std::shared_ptr<detail::ServedView> landingView_;
  std::deque<std::string> log_;
  PressTarget pressed_ = PressTarget::None;
  std::weak_ptr<detail::ServedView> pressedView_;
  // Texts drawn this frame; they keep their capacity, so a steady frame allocates nothing.
  std::string countdown_, title_;
  std::vector<std::string> lines_;
};

}  // namespace engine::ads

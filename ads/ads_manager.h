// The game's ad service: the one place that talks to the advertising SDK. It keeps its first
// instance for the whole run; screens reach it through `instance`, show full-screen ads and
// views, and pay the player for rewarded ads through ShowRewardedAd.
//
// Every SDK callback reaches the service on the main thread, whatever the SDK's delivery
// switch says: one arriving on another thread is posted to the start of the next frame.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ads/ad_sdk.h"
#include "platform/component.h"
#include "platform/operations.h"
#include "platform/ref.h"

// The log lines of one full-screen format and of one kind of view.
struct FullScreenLines;
struct ViewLines;

class AdsManager : public engine::WithOperations<AdsManager> {
 public:
  using AdPosition = engine::ads::AdPosition;

  // A reward callback: no arguments, no result. Bound to an operation of a component, it holds
  // the component weakly and calls nothing once the component is gone (its scene was left).
  class RewardedCallBack {
   public:
    RewardedCallBack() = default;
    template <class C>
    RewardedCallBack(C& target, void (C::*operation)())
        : target_(&target), call_([&target, operation] { (target.*operation)(); }), bound_(true) {}
    // Not tied to a component: always called.
    RewardedCallBack(std::function<void()> call) : call_(std::move(call)) {}

    void operator()() const;
    explicit operator bool() const { return bool(call_); }

   private:
    engine::Ref<engine::Component> target_;
    std::function<void()> call_;
    bool bound_ = false;
  };

  // Production ad unit identifiers, set with the scene, and the network's test units.
  struct IDs {
    std::string appOpen;
    std::string banner;
    std::string mrec;
    std::string inter;
    std::string rewarded;
    std::string rewardedInter;

    static constexpr const char* test_AppOpen = "test-unit/app-open";
    static constexpr const char* test_Banner = "test-unit/banner";
    static constexpr const char* test_Mrec = "test-unit/banner";  // the banner's own
    static constexpr const char* test_Inter = "test-unit/interstitial";
    static constexpr const char* test_Rewarded = "test-unit/rewarded";
    static constexpr const char* test_RewardedInter = "test-unit/rewarded-interstitial";
  };

  // Parameterless listeners, called in the order added; nothing removes one.
  class EventList {
   public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // A listener added while the event is raised waits for the next time.
    void Invoke() const;
    std::size_t listenerCount() const { return listeners_.size(); }

   private:
    std::vector<std::function<void()>> listeners_;
  };

  struct Event {
    EventList onRewardedVideoAdRewarded;
    EventList onRewardedInterAdRewarded;
  };

  static engine::Ref<AdsManager> instance;

  // Fields, in their declared order.
  std::string NPA = "0";
  std::shared_ptr<engine::ads::AppOpenAd> appOpenAd;
  std::shared_ptr<engine::ads::BannerView> bannerView;
  std::shared_ptr<engine::ads::BannerView> mrecView;
  std::shared_ptr<engine::ads::InterstitialAd> interstitialAd;
  std::shared_ptr<engine::ads::RewardedAd> rewardedAd;
  std::shared_ptr<engine::ads::RewardedInterstitialAd> rewardedInterstitialAd;
  AdPosition bannerAdPosition = AdPosition::Top;
  AdPosition mrecAdPosition = AdPosition::BottomRight;
  IDs ids;
  bool raiseAdEventsOnMainThread = false;
  Event events;
  bool testAds = false;

  // State flags: a read and a write of the same name.
  bool IsBannerAdLoaded() const { return isBannerAdLoaded_; }
  void IsBannerAdLoaded(bool value) { isBannerAdLoaded_ = value; }
  bool IsMrecAdLoaded() const { return isMrecAdLoaded_; }
  void IsMrecAdLoaded(bool value) { isMrecAdLoaded_ = value; }
  bool IsInterstitialAdLoaded() const { return isInterstitialAdLoaded_; }
  void IsInterstitialAdLoaded(bool value) { isInterstitialAdLoaded_ = value; }
  bool IsRewardedInterstitialAdLoaded() const { return isRewardedInterstitialAdLoaded_; }
  void IsRewardedInterstitialAdLoaded(bool value) { isRewardedInterstitialAdLoaded_ = value; }
  bool IsRewardedVideoAdLoaded() const { return isRewardedVideoAdLoaded_; }
  void IsRewardedVideoAdLoaded(bool value) { isRewardedVideoAdLoaded_ = value; }
  bool IsAppOpenAdAvailable() const { return appOpenAd != nullptr; }
  Event& Events() { return events; }
  void Events(Event value) { events = std::move(value); }

  void Awake() override;

  // Set-up.
  void InitializeSDK();
  void OpenAdsInspector();

  // Full-screen ads. None reports whether an ad was shown.
  void ShowAppOpenAd();
  void ShowInterstitialAd();
  // Returns at once; `rewardGranted` is called at most once, on the main thread, when the
  // player has earned the reward, and never when no ad was ready or it was closed early.
  void ShowRewardedAd(RewardedCallBack rewardGranted);
  void ShowRewardedInterstitialAd();

  // Banner and medium-rectangle views.
  void ShowTopBanner();
  void ShowBottomBanner();
  void ShowTopAdaptiveBanner();
  void ShowBottomAdaptiveBanner();
  void HideBanner();
  void ShowMrec();
  void HideMrec();

  // The service's own log lines, newest last, errors with "error: " before them: the last
  // kRecentLines of them, and how many it has written in all.
  static constexpr std::size_t kRecentLines = 100;
  const std::deque<std::string>& recentLines() const { return recentLines_; }
  long linesWritten() const { return linesWritten_; }

  // The operations without arguments that a button or a tester's script can name;
  // "ShowRewardedAd" among them shows the advert and pays nothing.
  static std::span<const engine::Operation<AdsManager>> Operations();
  static bool IsOperationName(std::string_view name);

 private:
  struct RewardBinding;

  void Info(std::string line);
  void Error(std::string line);
  void Remember(std::string line);
  engine::ads::AdSdk& Sdk();
  engine::ads::AdRequest GetAdRequest() const;
  void OnMobileAdsInitialized();
  std::string UnitId(const std::string& production, const char* test) const;
  // Wraps a handler so that it runs on the main thread, against this service while it lives.
  template <class F>
  auto OnMain(F handler);

  void LoadAppOpenAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();
  void LoadRewardedInterstitialAd();
  // The steps every full-screen load shares; `flag` is the format's loaded flag, if it has one.
  template <class Ad>
  struct Format;
  template <class Ad>
  void Load(const Format<Ad>& format);
  template <class Ad>
  void OnLoaded(const Format<Ad>& format, std::shared_ptr<Ad> ad,
                const std::optional<engine::ads::AdError>& error);
  void RegisterAppOpenEventHandlers(std::shared_ptr<engine::ads::AppOpenAd> ad);
  void RegisterInterstitialEventHandlers(std::shared_ptr<engine::ads::InterstitialAd> ad);
  void RegisterRewardedAdEventHandlers(std::shared_ptr<engine::ads::RewardedAd> ad);
  void RegisterRewardedInterstitialEventHandlers(
      std::shared_ptr<engine::ads::RewardedInterstitialAd> ad);
  void RegisterFullScreenHandlers(engine::ads::FullScreenAd& ad, const FullScreenLines& lines,
                                  void (AdsManager::*afterClose)(),
                                  void (AdsManager::*afterFailedToOpen)());
  void AfterInterstitialClosed();
  void AfterInterstitialFailedToOpen();
  void AfterRewardedInterstitialClosed();
  void AfterRewardedInterstitialFailedToOpen();
  void OnRewardedInterstitialReward(const engine::ads::Reward& reward);
  void Nothing() {}
  void ShowRewardedAdForNothing();

  bool ShowBannerAlreadyAt(AdPosition adPosition);
  void ShowBanner(AdPosition adPosition);
  void ShowAdaptiveBanner(AdPosition adPosition);
  void ShowMrecAd(AdPosition adPosition);
  void CreateBannerView();
  void LoadBannerAd();
  void DestroyBanner();
  void RequestAdaptiveBanner();
  void CreateMrecView();
  void LoadMrecAd();
  void DestroyMrec();
  void RegisterBannerAdEventHandlers(engine::ads::BannerView& ad);
  void RegisterAdaptiveBannerAdEventHandlers(engine::ads::BannerView& ad);
  void RegisterMrecAdEventHandlers();
  // `held` is the field whose view's response the loaded line names, `flag` the view's flag.
  void RegisterViewHandlers(engine::ads::BannerView& view, const ViewLines& lines,
                            std::shared_ptr<engine::ads::BannerView> AdsManager::*held,
                            bool AdsManager::*flag);

  bool isBannerAdLoaded_ = false;
  bool isMrecAdLoaded_ = false;
  bool isInterstitialAdLoaded_ = false;
  bool isRewardedInterstitialAdLoaded_ = false;
  bool isRewardedVideoAdLoaded_ = false;
  std::deque<std::string> recentLines_;
  long linesWritten_ = 0;
};

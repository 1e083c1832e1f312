// The ad service over the simulated network: set-up, the four full-screen formats and the
// reward interface, as sequences of log lines and states with the latency stepped by the engine.
#include "ads/ads_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "ads/ads_test_fixture.h"

namespace {

using engine::ads::AdFormat;
using engine::ads::FormatState;
using ::testing::ElementsAre;

// Drives the ad service against a simulated network and checks the log lines, flags and recorded
// requests that result. A test takes its service from MakeService, which leaves the SDK untouched,
// or from Initialized, which also starts it and steps past the first answers. It then takes a
// Mark, calls a show method, advances frames with Step, Watch or Answer, and compares Since(mark)
// with the expected lines. Order matters: network settings and stored preferences are set before
// the call that reads them, and a mark is taken before the action it measures. One wrapper SDK
// near the middle alters a single kind of answer.
bool StartsWith(const std::string& s, const std::string& prefix) {
  return s.rfind(prefix, 0) == 0;
}

// Lines that name a response carry the network's text after the fixed prefix.
MATCHER_P(Prefixed, prefix, "") {
  // The size test demands text after the prefix, so a bare "Rewarded ad paid " does not match. The
  // conversion to std::string lets the prefix be given as a string literal.
  return StartsWith(arg, prefix) && arg.size() > std::string(prefix).size();
}

class AdsManagerTest : public AdsFixture {
 protected:
  // Stands for the game object that asks for a reward. Being a component on an engine object, it
  // can be destroyed between the show and the payout.
  struct Caller : engine::Component {
    int paid = 0;
    // Not owned, and null in tests that merely count payments. A vector set here must still exist
    // when the reward arrives.
    std::vector<std::string>* order = nullptr;
    void Pay() {
      ++paid;
      if (order) order->push_back("rewardGranted");
    }
  };
  // Build hands the engine to a lambda, so the new component's address is carried out through the
  // captured pointer. The reference is good until the test destroys the object.
  Caller& MakeCaller() {
    Caller* c = nullptr;
    Build([&](engine::Engine& e) { c = &e.CreateObject("Caller").AddComponent<Caller>(); });
    return *c;
  }
};

TEST_F(AdsManagerTest, CreatedServiceLeavesTheSdkUntouchedUntilInitialised) {
  AdsManager& ads = MakeService();
  EXPECT_EQ(AdsManager::instance.get(), &ads);
  EXPECT_EQ(ads.NPA, "0");
  EXPECT_EQ(ads.bannerAdPosition, AdsManager::AdPosition::Top);
  EXPECT_EQ(ads.mrecAdPosition, AdsManager::AdPosition::BottomRight);
  // Two seconds is four times the 0.5 s latency, so a load started by mere creation would have
  // been answered and logged by now.
  RunFor(2);
  EXPECT_FALSE(network.initialized());
  EXPECT_TRUE(network.requests().empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AdsManagerTest, InitialisationStartsThreeLoadsThatAnswerAfterTheLatency) {
  AdsManager& ads = MakeService();
  ads.InitializeSDK();
  EXPECT_THAT(log.Texts(), ElementsAre("Loading the app open ad.", "Loading the interstitial ad.",
                                       "Loading the rewarded ad."));
  EXPECT_EQ(network.StateOf(AdFormat::AppOpen), FormatState::Loading);
  EXPECT_TRUE(network.mainThreadDelivery());
  // An ASSERT, because the next line indexes the list.
  ASSERT_EQ(network.requestConfiguration().testDeviceIds.size(), 1u);
  EXPECT_EQ(network.requestConfiguration().testDeviceIds[0], AdSettings::kTestDeviceId);
  // A first run, before any consent answer: every request carries "npa" = "0".
  ASSERT_EQ(network.requests().size(), 3u);
  for (const auto& r : network.requests()) EXPECT_EQ(r.request.Extra("npa"), "0") << r.what;
  // Requests are recorded in the order they were made, which matches the three log lines above:
  // app open, interstitial, rewarded.
  EXPECT_EQ(network.requests()[0].unitId, AdsManager::IDs::test_AppOpen);
  EXPECT_EQ(network.requests()[1].unitId, AdsManager::IDs::test_Inter);
  EXPECT_EQ(network.requests()[2].unitId, AdsManager::IDs::test_Rewarded);

  // Stops at 0.4 s, just short of the 0.5 s latency, to show that no flag is raised when a load
  // merely starts.
  RunFor(kLatency - 0.1f);
  EXPECT_FALSE(ads.IsInterstitialAdLoaded());
  EXPECT_FALSE(ads.IsAppOpenAdAvailable());
  // Taken after the three loading lines, so the comparison below covers nothing but the answers.
  const std::size_t mark = Mark();
  // Runs another 0.55 s, to about 0.95 s in total, which is past the latency of all three loads.
  Answer();
  EXPECT_THAT(Since(mark), ElementsAre("Adapter: ShelfAds.Network is initialized.",
                                       "Adapter: ShelfAds.Mediation not ready.",
                                       Prefixed("App open ad loaded with response : "),
                                       Prefixed("Interstitial ad loaded with response : "),
                                       Prefixed("Rewarded ad loaded with response : ")));
  EXPECT_TRUE(ads.IsAppOpenAdAvailable());
  EXPECT_TRUE(ads.IsInterstitialAdLoaded());
  // Initialisation asks for no rewarded interstitial, so this format stays empty until it is
  // requested by a show.
  EXPECT_FALSE(ads.IsRewardedInterstitialAdLoaded());
  EXPECT_FALSE(ads.IsRewardedVideoAdLoaded());
  EXPECT_NE(ads.rewardedAd, nullptr);
  for (AdFormat f : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
    EXPECT_EQ(network.StateOf(f), FormatState::Loaded);
  EXPECT_EQ(network.StateOf(AdFormat::RewardedInterstitial), FormatState::Empty);
}

TEST_F(AdsManagerTest, ProductionUnitsWhenTestAdsIsOff) {
  AdsManager& ads = MakeService();
  // Must be cleared before InitializeSDK, which picks the unit ids as it starts the loads.
  ads.testAds = false;
  ads.InitializeSDK();
  // A default AdSettings gives the expected ids; MakeService applied another default one to the
  // service, so the two agree.
  AdSettings settings;
  EXPECT_EQ(network.requests()[0].unitId, settings.ids.appOpen);
  EXPECT_EQ(network.requests()[2].unitId, settings.ids.rewarded);
}

TEST_F(AdsManagerTest, SecondInitialiseReloadsWithTheNpaStoredThen) {
  AdsManager& ads = MakeService();
  ads.InitializeSDK();
  // Puts the second round of loads 0.2 s after the first, so the rounds answer at about 0.5 s and
  // 0.7 s and can be told apart.
  RunFor(0.2f);
  // Written while the service already exists; the second InitializeSDK is what takes the value up.
  PlayerPrefController::Store().SetString("NPA", "1");
  ads.InitializeSDK();
  EXPECT_EQ(log.Count("Loading the app open ad."), 2);
  EXPECT_EQ(log.Count("Loading the interstitial ad."), 2);
  EXPECT_EQ(log.Count("Loading the rewarded ad."), 2);
  EXPECT_EQ(ads.NPA, "1");
  ASSERT_EQ(network.requests().size(), 6u);
  // Index 2 is the last request of the first round. Indices 3 to 5 are the second round, and
  // requests already sent keep their old value.
  EXPECT_EQ(network.requests()[2].request.Extra("npa"), "0");
  for (int i = 3; i < 6; ++i) EXPECT_EQ(network.requests()[i].request.Extra("npa"), "1");
  // Both loads of each format answer; the later answer wins and the earlier ad is released.
  RunFor(kLatency - 0.1f);
  // The clock is now near 0.6 s, between the two rounds. Holding a shared_ptr keeps the first ad
  // object alive after the service replaces it, so it can still be queried below.
  const std::shared_ptr<engine::ads::RewardedAd> first = ads.rewardedAd;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->CanShowAd());
  // Moves on to about 0.9 s, past the second round's answers at 0.7 s.
  RunFor(0.3f);
  EXPECT_EQ(log.Count("Adapter: ShelfAds.Network is initialized."), 2);
  ASSERT_NE(ads.rewardedAd, nullptr);
  EXPECT_NE(ads.rewardedAd, first);
  // Six requests were made and the second round's rewarded load was the last, which is the answer
  // numbered 6.
  EXPECT_EQ(ads.rewardedAd->GetResponseInfo()->responseId, "sim-000006");
  EXPECT_FALSE(first->CanShowAd()) << "replaced, so destroyed";
  EXPECT_EQ(network.StateOf(AdFormat::Rewarded), FormatState::Loaded);
}

TEST_F(AdsManagerTest, AnyStoredNpaStringIsSentUnchanged) {
  // Stored before the service starts. The value is passed on as it stands, with no check that it
  // is "0" or "1".
  PlayerPrefController::Store().SetString("NPA", "yes please");
  AdsManager& ads = MakeService();
  ads.InitializeSDK();
  EXPECT_EQ(network.requests()[0].request.Extra("npa"), "yes please");
}

TEST_F(AdsManagerTest, LaterCopyRemovesItselfAndKeepsTheFirst) {
  AdsManager& first = Initialized();
  // The new scene brings its own service while the first survives the load on its persistent
  // object, so two exist for a moment.
  engine.AddScene("Next", [](engine::Engine& e) {
    AdSettings{}.ApplyTo(e.CreateObject("AdsManager").AddComponent<AdsManager>());
  });
  engine.LoadScene("Next");
  // Gives the scene change and the copy's removal frames in which to take effect.
  Step();
  Step();
  EXPECT_EQ(AdsManager::instance.get(), &first);
  EXPECT_TRUE(first.IsInterstitialAdLoaded());
  EXPECT_NE(first.rewardedAd, nullptr);
  std::vector<AdsManager*> services;
  // Counting the live components shows that the copy is really gone, which the instance pointer
  // alone would not prove.
  engine.FindObjectsOfType(services);
  EXPECT_EQ(services.size(), 1u);
}

TEST_F(AdsManagerTest, RewardedAdPaysThenCloses) {
  AdsManager& ads = Initialized();
  Caller& caller = MakeCaller();
  std::vector<std::string> order;
  // The caller and the listener write to the same vector, so it records which of them ran first.
  caller.order = &order;
  ads.Events().onRewardedVideoAdRewarded.AddListener([&] { order.push_back("listener"); });
  const std::size_t mark = Mark();
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  // The show call returns before the ad's opening events are delivered; these frames let them
  // arrive.
  Step();
  Step();
  EXPECT_TRUE(engine.covered());
  EXPECT_EQ(network.StateOf(AdFormat::Rewarded), FormatState::Showing);
  EXPECT_THAT(Since(mark),
              ElementsAre("Rewarded ad full screen content opened.",
                          "Rewarded ad recorded an impression.", Prefixed("Rewarded ad paid ")));
  // Read once the ad covers the game. RunFor still advances the ad's own clock, while
  // engine.time() must not move.
  const double gameTime = engine.time();
  Watch(network.settings().watchSeconds);
  EXPECT_EQ(engine.time(), gameTime) << "the game stands still under the ad";
  EXPECT_EQ(caller.paid, 1);
  EXPECT_THAT(order, ElementsAre("listener", "rewardGranted"));
  EXPECT_EQ(log.Texts().back(), "Rewarded ad rewarded the user. Type: reward, amount: 1.");
  // A fresh mark keeps the reward line out of the comparison for the close.
  const std::size_t closing = Mark();
  CloseAd();
  EXPECT_FALSE(engine.covered());
  EXPECT_THAT(Since(closing),
              ElementsAre("Rewarded ad full screen content closed.", "Loading the rewarded ad."));
  // Closing must not pay a second time.
  EXPECT_EQ(caller.paid, 1);
}

TEST_F(AdsManagerTest, RewardedAdClosedEarlyPaysNothing) {
  AdsManager& ads = Initialized();
  Caller& caller = MakeCaller();
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  // One second short of the time that earns the reward.
  Watch(network.settings().watchSeconds - 1);
  const std::size_t mark = Mark();
  CloseAd();
  // Ten more seconds take the clock well past the reward time, so a reward that was merely late
  // would show up here.
  Watch(10);
  EXPECT_EQ(caller.paid, 0);
  // Two lines are checked by index instead of the whole list, because the ten seconds also let the
  // reload's answer write its line.
  EXPECT_EQ(Since(mark)[0], "Rewarded ad full screen content closed.");
  EXPECT_EQ(Since(mark)[1], "Loading the rewarded ad.");
  EXPECT_EQ(log.Count("Rewarded ad rewarded the user. Type: reward, amount: 1."), 0);
}

TEST_F(AdsManagerTest, RewardedAdNotReadyLoadsAndDropsTheCallback) {
  // Not initialised, so no rewarded ad is held and the show call has to start the first load
  // itself.
  AdsManager& ads = MakeService();
  Caller& caller = MakeCaller();
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  EXPECT_THAT(log.Texts(),
              ElementsAre("Rewarded ad is not ready yet.", "Loading the rewarded ad."));
  EXPECT_TRUE(IsError("Rewarded ad is not ready yet."));
  Answer();
  // By now the ad has loaded. The wait shows that it does not open by itself and that the earlier
  // callback was not kept for it.
  Watch(10);
  EXPECT_FALSE(engine.covered());
  EXPECT_EQ(caller.paid, 0);
}

TEST_F(AdsManagerTest, RewardedAdAskedAgainWhileOnScreenDestroysItAndLoadsAnother) {
  AdsManager& ads = Initialized();
  Caller& caller = MakeCaller();
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  Step();
  const std::size_t mark = Mark();
  // The ad on screen can't be shown again, so this call takes the "not ready" path, which releases
  // the held ad before loading the next.
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  EXPECT_THAT(Since(mark),
              ElementsAre("Rewarded ad is not ready yet.", "Loading the rewarded ad."));
  // The ad on screen is released: it stays up until closed, pays nothing and reports nothing.
  Watch(network.settings().watchSeconds + 1);
  // Two callbacks were passed and neither pays: the first went with the released ad, and the
  // second was dropped by the "not ready" path.
  EXPECT_EQ(caller.paid, 0);
  EXPECT_THAT(Since(mark), ElementsAre("Rewarded ad is not ready yet.", "Loading the rewarded ad.",
                                       Prefixed("Rewarded ad loaded with response : ")));
  const std::size_t closing = Mark();
  CloseAd();
  EXPECT_TRUE(Since(closing).empty()) << "a released ad's close reports nothing";
  // The replacement loaded while the old ad was still up, and is ready as soon as the screen is
  // free.
  EXPECT_TRUE(ads.rewardedAd->CanShowAd());
}

TEST_F(AdsManagerTest, RewardReportedTwiceGrantsOnce) {
  // Makes the network report the reward twice for one viewing. The single log line below shows
  // that the repeat is stopped before it is logged, and not just before the payment.
  network.settings().rewardReports = 2;
  AdsManager& ads = Initialized();
  Caller& caller = MakeCaller();
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  // The extra 0.1 s leaves room for the frame that delivers the reward.
  Watch(network.settings().watchSeconds + 0.1f);
  EXPECT_EQ(caller.paid, 1);
  EXPECT_EQ(log.Count("Rewarded ad rewarded the user. Type: reward, amount: 1."), 1);
}

TEST_F(AdsManagerTest, RewardWhoseCallerHasGoneCallsNothing) {
  AdsManager& ads = Initialized();
  Caller& caller = MakeCaller();
  int paidAfter = 0;
  ads.ShowRewardedAd(AdsManager::RewardedCallBack(caller, &Caller::Pay));
  // The callback still refers to this object when the reward arrives. From here on the caller
  // reference is dead, so the test counts through a listener and the log.
  engine.Destroy(caller.object());
  // Added after the show call and still heard, because listeners are looked up when the reward is
  // raised.
  ads.Events().onRewardedVideoAdRewarded.AddListener([&] { ++paidAfter; });
  Watch(network.settings().watchSeconds + 0.1f);
  EXPECT_EQ(paidAfter, 1) << "the listeners still hear of the reward";
  EXPECT_EQ(log.Count("Rewarded ad rewarded the user. Type: reward, amount: 1."), 1);
}

TEST_F(AdsManagerTest, TwoInterstitialShowsInARow) {
  AdsManager& ads = Initialized();
  const std::size_t mark = Mark();
  // No frame passes between the two calls, so the second finds the ad already used and turns to
  // loading another.
  ads.ShowInterstitialAd();
  ads.ShowInterstitialAd();
  EXPECT_THAT(Since(mark),
              ElementsAre("Showing interstitial ad.", "Interstitial ad is not ready yet.",
                          "Loading the interstitial ad."));
  EXPECT_FALSE(ads.IsInterstitialAdLoaded());
  // The held ad is given up at once, not when its replacement arrives.
  EXPECT_EQ(ads.interstitialAd, nullptr);
  Answer();
  EXPECT_TRUE(ads.IsInterstitialAdLoaded());
  EXPECT_TRUE(engine.covered()) << "the first one is still on screen";
  EXPECT_EQ(log.Count("Interstitial ad full screen content opened."), 0)
      << "released before its events were delivered";
}

TEST_F(AdsManagerTest, InterstitialCloseClearsTheFlagAndReloads) {
  AdsManager& ads = Initialized();
  ads.ShowInterstitialAd();
  Step();
  Step();
  // The flag follows loading and closing, so it stays true while the ad is on screen and does not
  // by itself mean that another show would succeed.
  EXPECT_TRUE(ads.IsInterstitialAdLoaded()) << "true until it closes";
  const std::size_t mark = Mark();
  CloseAd();
  EXPECT_THAT(Since(mark), ElementsAre("Interstitial ad full screen content closed.",
                                       "Loading the interstitial ad."));
  EXPECT_FALSE(ads.IsInterstitialAdLoaded());
  Answer();
  EXPECT_TRUE(ads.IsInterstitialAdLoaded());
}

TEST_F(AdsManagerTest, FailedLoadThenTheNextAppOpenShow) {
  // Set before Initialized, because the loads both start and answer inside it.
  network.settings().fillRate = 0;
  AdsManager& ads = Initialized();
  EXPECT_TRUE(
      IsError("app open ad failed to load an ad with error : "
              "No ad to show: the network had no fill for this request. (code 3)"));
  EXPECT_FALSE(ads.IsAppOpenAdAvailable());
  EXPECT_FALSE(ads.IsInterstitialAdLoaded());
  // Ten times the latency, long enough for an automatic retry to appear in the log.
  RunFor(5);
  EXPECT_EQ(log.Count("Loading the app open ad."), 1) << "a failed load is not retried";
  network.settings().fillRate = 1;
  const std::size_t mark = Mark();
  // With nothing held, a show request is what starts the next load. It doesn't present the ad when
  // the answer comes; another show is needed for that.
  ads.ShowAppOpenAd();
  EXPECT_THAT(Since(mark),
              ElementsAre("App open ad is not ready yet.", "Loading the app open ad."));
  EXPECT_TRUE(IsError("App open ad is not ready yet."));
  Answer();
  EXPECT_TRUE(ads.IsAppOpenAdAvailable());
}

// The simulated network, except that its interstitial answers carry an error beside the ad.
class AdWithErrorSdk : public engine::ads::AdSdk {
 public:
  // Keeps a reference and no copy, so the wrapped network must outlive the wrapper.
  explicit AdWithErrorSdk(engine::ads::AdSdk& network) : n_(network) {}
  void SetRequestConfiguration(const engine::ads::RequestConfiguration& c) override {
    n_.SetRequestConfiguration(c);
  }
  void SetMainThreadDelivery(bool on) override { n_.SetMainThreadDelivery(on); }
  void Initialize(std::function<void(const engine::ads::AdapterStatusMap&)> done) override {
    n_.Initialize(std::move(done));
  }
  void LoadAppOpenAd(const std::string& unit, engine::ads::ScreenOrientation o,
                     const engine::ads::AdRequest& r,
                     engine::ads::LoadCallback<engine::ads::AppOpenAd> done) override {
    n_.LoadAppOpenAd(unit, o, r, std::move(done));
  }
  void LoadInterstitialAd(const std::string& unit, const engine::ads::AdRequest& r,
                          engine::ads::LoadCallback<engine::ads::InterstitialAd> done) override {
    // The network's own error is ignored and the ad pointer passed through beside a fixed error,
    // so a successful load reaches the service with both set. The remaining calls are forwarded
    // unchanged.
    n_.LoadInterstitialAd(unit, r, [done](auto ad, auto) {
      done(ad, engine::ads::AdError{7, "Partial answer."});
    });
  }
  void LoadRewardedAd(const std::string& unit, const engine::ads::AdRequest& r,
                      engine::ads::LoadCallback<engine::ads::RewardedAd> done) override {
    n_.LoadRewardedAd(unit, r, std::move(done));
  }
  void LoadRewardedInterstitialAd(
      const std::string& unit, const engine::ads::AdRequest& r,
      engine::ads::LoadCallback<engine::ads::RewardedInterstitialAd> done) override {
    n_.LoadRewardedInterstitialAd(unit, r, std::move(done));
  }
  std::shared_ptr<engine::ads::BannerView> MakeBannerView(const std::string& unit,
                                                          engine::ads::AdSize size,
                                                          engine::ads::AdPosition at) override {
    return n_.MakeBannerView(unit, size, at);
  }
  engine::ads::AdSize AnchoredAdaptiveBannerSize(int width) const override {
    return n_.AnchoredAdaptiveBannerSize(width);
  }
  void OpenAdInspector(std::function<void(std::optional<engine::ads::AdError>)> c) override {
    n_.OpenAdInspector(std::move(c));
  }

 private:
  engine::ads::AdSdk& n_;
};

TEST_F(AdsManagerTest, AnAdTogetherWithAnErrorIsAFailure) {
  AdWithErrorSdk sdk(network);
  // Must come before Initialized, so that the service's loads go through the wrapper.
  engine::ads::AdSdk::Install(engine, sdk);
  AdsManager& ads = Initialized();
  EXPECT_TRUE(IsError("interstitial ad failed to load an ad with error : Partial answer. (code 7)"));
  EXPECT_EQ(log.Count("Interstitial ad loaded with response : "), 0);
  EXPECT_FALSE(ads.IsInterstitialAdLoaded());
  // The ad that came with the error isn't kept, so a later show can't present it.
  EXPECT_EQ(ads.interstitialAd, nullptr);
  EXPECT_NE(ads.rewardedAd, nullptr) << "the other formats load as ever";
}

TEST_F(AdsManagerTest, FailureToOpenLeavesTheAdUntilTheNextShowReloads) {
  // Affects opening and not loading: the ad arrives normally and fails when it is shown.
  network.settings().openFailRate = 1;
  AdsManager& ads = Initialized();
  ads.ShowInterstitialAd();
  Step();
  Step();
  EXPECT_FALSE(engine.covered());
  EXPECT_TRUE(
      IsError("Interstitial ad failed to open full screen content with error : "
              "The ad could not be presented. (code 4)"));
  EXPECT_FALSE(ads.IsInterstitialAdLoaded());
  // The flag is cleared but the object stays, so a non-null pointer alone doesn't mean that an ad
  // is ready.
  EXPECT_NE(ads.interstitialAd, nullptr);
  // The one load counted is the one made at initialisation.
  EXPECT_EQ(log.Count("Loading the interstitial ad."), 1) << "a failure to open starts no load";
  // The kept ad can't be shown, so this call goes down the "not ready" path and reloads.
  ads.ShowInterstitialAd();
  EXPECT_EQ(log.Texts().back(), "Loading the interstitial ad.");
}

TEST_F(AdsManagerTest, ClickOnAFullScreenAdIsLogged) {
  AdsManager& ads = Initialized();
  ads.ShowAppOpenAd();
  Step();
  // The step before this lets the ad reach the screen. If the click found nothing to hit, the
  // checks below would mean nothing, hence ASSERT.
  ASSERT_TRUE(network.Click());
  Step();
  Step();
  EXPECT_TRUE(log.Contains("App open ad was clicked."));
  CloseAd();
  EXPECT_TRUE(log.Contains("App open ad full screen content closed."));
  // One load from initialisation and one started by the close.
  EXPECT_EQ(log.Count("Loading the app open ad."), 2);
}

TEST_F(AdsManagerTest, RewardedInterstitialLoadsOnlyOnItsOwnShowRequest) {
  AdsManager& ads = Initialized();
  const std::size_t mark = Mark();
  // Initialisation skips this format, so the first request can do no more than load; the second
  // one below presents the ad.
  ads.ShowRewardedInterstitialAd();
  EXPECT_THAT(Since(mark), ElementsAre("Rewarded Interstitial ad is not ready yet.",
                                       "Loading the rewarded interstitial ad."));
  Answer();
  EXPECT_TRUE(ads.IsRewardedInterstitialAdLoaded());
  int heard = 0;
  // This format has its own event, separate from the rewarded video's.
  ads.Events().onRewardedInterAdRewarded.AddListener([&] { ++heard; });
  ads.ShowRewardedInterstitialAd();
  Watch(network.settings().watchSeconds + 0.1f);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(log.Texts().back(),
            "Rewarded interstitial ad rewarded the user. Type: reward, amount: 1.");
  CloseAd();
  EXPECT_FALSE(ads.IsRewardedInterstitialAdLoaded());
  EXPECT_EQ(log.Texts().back(), "Loading the rewarded interstitial ad.");
}

// The delivery switch off: the network raises everything on its own thread, and the service
// hands it to the main thread; the log sink notes the thread of every line.
TEST_F(AdsManagerTest, CallbacksFromTheNetworkThreadStillRunOnTheMainThread) {
  std::vector<std::thread::id> threads;
  const std::thread::id main = std::this_thread::get_id();
  // SetSink returns the sink it replaces, which is kept so that it can be put back.
  engine::Log::Sink previous = engine::Log::SetSink(
      [&](engine::LogLevel, std::string_view) { threads.push_back(std::this_thread::get_id()); });
  AdsManager& ads = Initialized(/*mainThread=*/false);
  EXPECT_FALSE(network.mainThreadDelivery());
  ads.ShowRewardedAd(AdsManager::RewardedCallBack([] {}));
  Watch(network.settings().watchSeconds + 0.1f);
  // Called directly, without CloseAd's two steps, since the Answer that follows supplies the
  // frames for both the closing events and the reload.
  network.CloseFullScreen();
  Answer();
  // Restored before the assertions: a failed ASSERT_GT leaves the test at once, and the sink
  // refers to local variables.
  engine::Log::SetSink(previous);
  // Keeps the loop from passing on an empty list. Start-up alone writes eight lines (three
  // loading, two adapter, three loaded), and the show, reward, close and reload add more.
  ASSERT_GT(threads.size(), 10u);
  for (std::thread::id t : threads) EXPECT_EQ(t, main);
}

TEST_F(AdsManagerTest, InspectorOpensOverTheGameAndItsClosingIsIgnored) {
  AdsManager& ads = Initialized();
  EXPECT_TRUE(ads.Call("OpenAdsInspector"));
  Step();
  EXPECT_TRUE(network.inspectorOpen());
  EXPECT_TRUE(engine.covered());
  // Taken with the inspector already open, so whatever follows could come only from its closing.
  const std::size_t mark = Mark();
  network.CloseInspector();
  Step();
  Step();
  EXPECT_FALSE(engine.covered());
  EXPECT_TRUE(Since(mark).empty());
}

TEST_F(AdsManagerTest, ARawCallbackWithTheSwitchOffRunsOnTheNetworkThread) {
  // No service is involved here. This shows that the network really does use another thread,
  // without which the main-thread test above would prove nothing.
  network.SetMainThreadDelivery(false);
  // A default id belongs to no running thread, so if the callback did not run, the comparison with
  // the delivery thread would fail.
  std::thread::id ranOn;
  network.LoadInterstitialAd("test-unit/interstitial", {},
                             [&](auto, auto) { ranOn = std::this_thread::get_id(); });
  Answer();
  EXPECT_EQ(ranOn, network.deliveryThreadId());
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

}  // namespace

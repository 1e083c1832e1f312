// The per-screen ad buttons: the app open ad at start, the interstitial button's double
// request, and the reward listener that outlives its screen.
#include "ads/ads_calling.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_test_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr const char* kRewardLine = "Rewarded ad rewarded the user. Type: reward, amount: 1.";

class AdsCallingTest : public AdsFixture {
 protected:
  // The pointer is filled inside the callback, so Build must have run it before the return
  // dereferences it.
  AdsCalling& MakeCalling() {
    AdsCalling* made = nullptr;
    Build([&](engine::Engine& e) { made = &e.CreateObject("Buttons").AddComponent<AdsCalling>(); });
    return *made;
  }
  // The extra 0.1 carries the watch past watchSeconds, so the reward has been reported when the
  // test goes on.
  void WatchToTheReward() { Watch(network.settings().watchSeconds + 0.1f); }
};

// The first start finds no ad and only loads one. That answer stays in the service, so a second
// component's start can show it.
TEST_F(AdsCallingTest, StartShowsTheAppOpenAdOrLoadsOne) {
  MakeService();
  MakeCalling();
  Step();
  EXPECT_THAT(log.Texts(),
              ElementsAre("App open ad is not ready yet.", "Loading the app open ad."));
  Answer();
  MakeCalling();
  Step();
  EXPECT_TRUE(log.Contains("Showing app open ad."));
  EXPECT_TRUE(engine.covered());
}

// The listener calls ShowRewardedAd while the ad is still on screen, which gives the "not ready"
// and "Loading" lines. RewardedNew writes its line next, and the service's own reward line comes
// last.
TEST_F(AdsCallingTest, RewardButtonWithAnAdReadyWritesTheListenerLinesFirst) {
  Initialized();
  AdsCalling& calling = MakeCalling();
  Step();  // its start shows the app open ad
  network.CloseFullScreen();
  Answer();
  const std::size_t mark = Mark();
  calling.GetReward();
  WatchToTheReward();
  EXPECT_THAT(
      Since(mark),
      ElementsAre("Rewarded ad full screen content opened.", "Rewarded ad recorded an impression.",
                  StartsWith("Rewarded ad paid "), "Rewarded ad is not ready yet.",
                  "Loading the rewarded ad.", "Rewarded Ads Calling ", kRewardLine));
}

// Creation enables the component once and the off-on pair once more, hence two listeners. One
// reward then writes two "not ready" lines, yet the caller is paid once.
TEST_F(AdsCallingTest, EveryEnablingAddsOneMoreListener) {
  AdsManager& ads = Initialized();
  AdsCalling& calling = MakeCalling();
  calling.object().SetActive(false);
  calling.object().SetActive(true);
  EXPECT_EQ(ads.Events().onRewardedVideoAdRewarded.listenerCount(), 2u);
  int granted = 0;
  ads.ShowRewardedAd(AdsManager::RewardedCallBack([&] { ++granted; }));
  WatchToTheReward();
  EXPECT_EQ(log.Count("Rewarded ad is not ready yet."), 2);
  EXPECT_EQ(granted, 1);
}

// A continue by ad from the lose flow, with the screen's listener registered: the listener asks
// for another rewarded ad first, and its load destroys the ad on screen.
TEST_F(AdsCallingTest, ListenerRunsBeforeTheCallersCallbackAndReleasesTheAdOnScreen) {
  AdsManager& ads = Initialized();
  MakeCalling();
  Step();
  network.CloseFullScreen();
  Answer();
  std::vector<std::string> order;
  const std::size_t mark = Mark();
  // The log is copied inside the callback, so `order` ends with what was written before the caller
  // was paid: the listener's two lines.
  ads.ShowRewardedAd(AdsManager::RewardedCallBack([&] { order = Since(mark); }));
  WatchToTheReward();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[order.size() - 2], "Rewarded ad is not ready yet.");
  EXPECT_EQ(order.back(), "Loading the rewarded ad.");
  EXPECT_EQ(log.Texts().back(), kRewardLine);
  EXPECT_TRUE(engine.covered()) << "the released ad stays until the player closes it";
  const std::size_t closing = Mark();
  network.CloseFullScreen();
  Answer();
  // The only line left is the answer to the listener's load. A closing line or a second load here
  // would mean that the released ad still reached the service.
  EXPECT_THAT(Since(closing), ElementsAre(StartsWith("Rewarded ad loaded with response : ")))
      << "the released ad's close reports nothing";
}

// The count of 1 shows that the listener registered by the destroyed component still ran.
TEST_F(AdsCallingTest, ListenerOutlivesItsScreen) {
  AdsManager& ads = Initialized();
  AdsCalling& calling = MakeCalling();
  engine.Destroy(calling.object());
  Step();
  network.CloseFullScreen();
  ads.ShowRewardedAd(AdsManager::RewardedCallBack([] {}));
  WatchToTheReward();
  EXPECT_EQ(log.Count("Rewarded ad is not ready yet."), 1);
}

// No answer arrives between the two requests of the first press, so the miss and load lines appear
// twice. Once the flag is true, the second press skips the first request and writes a single line.
TEST_F(AdsCallingTest, InterstitialButtonAsksTwiceWhenNoneIsLoaded) {
  AdsManager& ads = MakeService();
  AdsCalling& calling = MakeCalling();
  Step();
  const std::size_t mark = Mark();
  calling.showInter();
  EXPECT_THAT(Since(mark),
              ElementsAre("Interstitial ad is not ready yet.", "Loading the interstitial ad.",
                          "Interstitial ad is not ready yet.", "Loading the interstitial ad."));
  Answer();
  EXPECT_TRUE(ads.IsInterstitialAdLoaded());
  const std::size_t shown = Mark();
  calling.showInter();
  EXPECT_THAT(Since(shown), ElementsAre("Showing interstitial ad."));
}

TEST_F(AdsCallingTest, ViewButtonsReachTheService) {
  AdsManager& ads = Initialized();
  AdsCalling& calling = MakeCalling();
  // Hiding before any view exists must not create one.
  calling.HideMrac();
  EXPECT_EQ(ads.mrecView, nullptr);
  calling.ShowBannerBtn();
  EXPECT_EQ(ads.bannerAdPosition, AdsManager::AdPosition::Top);
  calling.ShowMrac();
  EXPECT_EQ(ads.mrecAdPosition, AdsManager::AdPosition::BottomLeft);
  Answer();
  calling.HideBannerBtn();
  calling.HideMrac();
  EXPECT_FALSE(engine::ads::SimulatedAdNetwork::InfoOf(*ads.bannerView).shown);
  EXPECT_FALSE(engine::ads::SimulatedAdNetwork::InfoOf(*ads.mrecView).shown);
  // Call finds a button by its name in the Operations table and returns false for a name that is
  // not there.
  EXPECT_TRUE(calling.Call("showInter"));
  EXPECT_FALSE(calling.Call("NoSuchButton"));
}

}  // namespace

// The banner and MREC views: where they sit, when they are made, shown, hidden and destroyed,
// and what each of their events writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/ads_test_fixture.h"

namespace {

using engine::ads::AdPosition;
using engine::ads::SimulatedAdNetwork;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// Checks the banner and MREC views that sit over the running game, through the service's show and
// hide calls and the simulated network's record of each view. The first show makes a view and
// starts its load; a later show at the same position reuses it, while a banner request at another
// position destroys it and starts again. Tests compare the request count, the view pointer and the
// lines since a mark to tell these paths apart. Banner and Mrec read through AdsManager::instance,
// so a service with that view must exist before they are called.
class BannerViewsTest : public AdsFixture {
 protected:
  // Dereferences the held view, which must not be null. The result is a snapshot, so call it again
  // after each change.
  SimulatedAdNetwork::ViewInfo Banner() const {
    return SimulatedAdNetwork::InfoOf(*AdsManager::instance->bannerView);
  }
  SimulatedAdNetwork::ViewInfo Mrec() const {
    return SimulatedAdNetwork::InfoOf(*AdsManager::instance->mrecView);
  }
};

TEST_F(BannerViewsTest, FirstBottomAdaptiveBannerIsMadeAtTheBottomWithoutNpa) {
  AdsManager& ads = Initialized();
  const std::size_t mark = Mark();
  // Initialisation has already made requests of its own, so the banner's is measured against this
  // count.
  const std::size_t requests = network.requests().size();
  ads.ShowBottomAdaptiveBanner();
  EXPECT_TRUE(Since(mark).empty()) << "the adaptive banner's lines come from its handlers";
  // The position is recorded at the call, ahead of the answer.
  EXPECT_EQ(ads.bannerAdPosition, AdPosition::Bottom);
  EXPECT_FALSE(ads.IsBannerAdLoaded());
  ASSERT_EQ(network.requests().size(), requests + 1);
  EXPECT_EQ(network.requests().back().unitId, AdsManager::IDs::test_Banner);
  // The key is missing altogether here; the standard banner sends it with the value "0".
  EXPECT_FALSE(network.requests().back().request.Extra("npa"));
  EXPECT_FALSE(Banner().shown) << "nothing shows before the ad arrives";

  Answer();
  EXPECT_THAT(
      Since(mark),
      ElementsAre(StartsWith("Adaptive Banner view loaded an ad with response : {"),
                  "Adaptive Banner view recorded an impression.", StartsWith("Banner view paid ")));
  EXPECT_TRUE(ads.IsBannerAdLoaded());
  const SimulatedAdNetwork::ViewInfo info = Banner();
  EXPECT_TRUE(info.shown);
  EXPECT_EQ(info.position, AdPosition::Bottom);
  EXPECT_EQ(info.w, SimulatedAdNetwork::kScreenWidth) << "full width";
  // Heights are measured from the bottom of the screen, so a bottom banner starts at 0.
  EXPECT_EQ(info.y, 0);
  // The size is in density-independent units, while w above is in pixels.
  EXPECT_EQ(info.size.width, 360);
  EXPECT_GE(info.size.height, 50);
}

TEST_F(BannerViewsTest, RequestsAtTheSamePositionShowTheViewAgainWithoutReloading) {
  AdsManager& ads = Initialized();
  ads.ShowBottomAdaptiveBanner();
  Answer();
  // Kept to prove by pointer that later calls reuse the same view.
  const auto view = ads.bannerView;
  const std::size_t requests = network.requests().size();
  const std::size_t mark = Mark();
  // The held view is already at the bottom, so this shows it again with no new request.
  ads.ShowBottomAdaptiveBanner();
  ads.HideBanner();
  EXPECT_FALSE(Banner().shown);
  EXPECT_TRUE(ads.IsBannerAdLoaded()) << "a hide keeps the view and its state";
  ads.ShowBottomAdaptiveBanner();
  Answer();
  EXPECT_EQ(ads.bannerView, view);
  EXPECT_TRUE(Banner().shown);
  EXPECT_EQ(network.requests().size(), requests);
  EXPECT_TRUE(Since(mark).empty());
}

TEST_F(BannerViewsTest, TopBannerAfterTheBottomAdaptiveOneStartsOver) {
  AdsManager& ads = Initialized();
  ads.ShowBottomAdaptiveBanner();
  Answer();
  // Holding the pointer lets the old view be queried after the service has let go of it.
  const auto adaptive = ads.bannerView;
  const std::size_t mark = Mark();
  // The position changes from bottom to top, so the old view can't be reused: it is destroyed
  // before the new one is created and loaded.
  ads.ShowTopBanner();
  EXPECT_THAT(Since(mark),
              ElementsAre("Destroying banner ad.", "Creating banner view", "Loading banner ad."));
  EXPECT_TRUE(SimulatedAdNetwork::InfoOf(*adaptive).destroyed);
  EXPECT_EQ(ads.bannerAdPosition, AdPosition::Top);
  EXPECT_FALSE(ads.IsBannerAdLoaded());
  EXPECT_EQ(network.requests().back().request.Extra("npa"), "0");
  Answer();
  EXPECT_TRUE(log.Contains("Banner view recorded an impression."));
  const SimulatedAdNetwork::ViewInfo info = Banner();
  EXPECT_TRUE(info.shown);
  EXPECT_EQ(info.w, 320 * SimulatedAdNetwork::kPixelsPerDp);
  EXPECT_EQ(info.h, 50 * SimulatedAdNetwork::kPixelsPerDp);
  // The upper edge meets the top of the screen, as y counts upwards from the bottom.
  EXPECT_EQ(info.y + info.h, SimulatedAdNetwork::kScreenHeight);
  // Centred: the width left over beside the 320-unit banner is split equally between the two
  // sides.
  EXPECT_EQ(info.x, (SimulatedAdNetwork::kScreenWidth - info.w) / 2);
}

TEST_F(BannerViewsTest, TopAdaptiveRequestShowsTheStandardBannerAlreadyAtTheTop) {
  AdsManager& ads = Initialized();
  ads.ShowTopBanner();
  Answer();
  const auto standard = ads.bannerView;
  const std::size_t mark = Mark();
  // Reuse is decided by position and not by kind, so the standard view already at the top answers
  // an adaptive request.
  ads.ShowTopAdaptiveBanner();
  EXPECT_EQ(ads.bannerView, standard);
  EXPECT_FALSE(Banner().size.adaptive);
  EXPECT_TRUE(Since(mark).empty());
}

TEST_F(BannerViewsTest, FirstMrecIsNewAndHidesTheBannerSecondOnlyShowsIt) {
  AdsManager& ads = Initialized();
  ads.ShowBottomAdaptiveBanner();
  Answer();
  const std::size_t mark = Mark();
  ads.ShowMrec();
  EXPECT_THAT(Since(mark), ElementsAre("Creating Mrec view", "Loading Mrec ad."));
  EXPECT_EQ(ads.mrecAdPosition, AdPosition::BottomLeft);
  // Hidden as soon as the MREC is asked for, before its ad has arrived.
  EXPECT_FALSE(Banner().shown);
  EXPECT_EQ(network.requests().back().unitId, AdsManager::IDs::test_Banner)
      << "the MREC shares the banner's test unit";
  EXPECT_EQ(network.requests().back().request.Extra("npa"), "0");
  Answer();
  EXPECT_THAT(Since(mark),
              ElementsAre("Creating Mrec view", "Loading Mrec ad.",
                          StartsWith("Mrec view loaded an ad with response : {"),
                          "Mrec view recorded an impression.", StartsWith("Mrec view paid ")));
  EXPECT_TRUE(ads.IsMrecAdLoaded());
  // Both zero puts the view in the bottom left corner, matching the position set by ShowMrec.
  EXPECT_EQ(Mrec().x, 0);
  EXPECT_EQ(Mrec().y, 0);
  EXPECT_EQ(Mrec().w, 300 * SimulatedAdNetwork::kPixelsPerDp);

  const auto mrec = ads.mrecView;
  const std::size_t again = Mark();
  // Hiding keeps the view, so the show after it needs no creation or load and writes no lines.
  ads.HideMrec();
  ads.ShowMrec();
  EXPECT_EQ(ads.mrecView, mrec);
  EXPECT_TRUE(Mrec().shown);
  EXPECT_FALSE(Banner().shown) << "the banner stays hidden";
  EXPECT_TRUE(Since(again).empty());
}

TEST_F(BannerViewsTest, HideWithNoViewDoesNothing) {
  AdsManager& ads = Initialized();
  // Views are made by the first show request, so after initialisation alone both pointers are
  // still null and the hide calls must allow for that.
  ads.HideBanner();
  ads.HideMrec();
  EXPECT_EQ(ads.bannerView, nullptr);
  EXPECT_EQ(ads.mrecView, nullptr);
}

TEST_F(BannerViewsTest, FailedViewStaysAndIsShownEmptyAtTheSamePosition) {
  AdsManager& ads = Initialized();
  // Set after Initialized, so the full-screen ads load as usual and just the banner goes unfilled.
  network.settings().fillRate = 0;
  ads.ShowBottomBanner();
  Answer();
  EXPECT_TRUE(
      IsError("Banner view failed to load an ad with error : "
              "No ad to show: the network had no fill for this request. (code 3)"));
  EXPECT_FALSE(ads.IsBannerAdLoaded());
  ASSERT_NE(ads.bannerView, nullptr);
  network.settings().fillRate = 1;
  const std::size_t requests = network.requests().size();
  // An ad could be had by now, but the failed view is still held at the same position, so it is
  // shown again and no request goes out.
  ads.ShowBottomBanner();
  Answer();
  EXPECT_EQ(network.requests().size(), requests) << "a load failure is not retried";
  EXPECT_FALSE(Banner().shown);
}

TEST_F(BannerViewsTest, LoadedLineNamesTheResponseOfTheViewHeldWhenItRuns) {
  AdsManager& ads = Initialized();
  // No frame passes before the next call, so this view's answer is still pending when it is
  // destroyed.
  ads.ShowBottomBanner();
  ads.ShowTopBanner();  // the first view is destroyed before it answers
  Answer();
  EXPECT_EQ(log.Count("Destroying banner ad."), 1);
  // Checked first because the next line dereferences it.
  ASSERT_TRUE(ads.bannerView->GetResponseInfo());
  EXPECT_TRUE(log.Contains("Banner view loaded an ad with response : " +
                           ads.bannerView->GetResponseInfo()->ToString()));
  // A single impression shows that the destroyed view did not go on to display its ad.
  EXPECT_EQ(log.Count("Banner view recorded an impression."), 1);
}

TEST_F(BannerViewsTest, ClickOpensTheAdvertisersPageOverTheGame) {
  AdsManager& ads = Initialized();
  ads.ShowBottomAdaptiveBanner();
  Answer();
  const SimulatedAdNetwork::ViewInfo info = Banner();
  auto& input = engine.Get<engine::Input>();
  const std::size_t mark = Mark();
  // The middle of the view: its corner plus half its width and height. Press and release share one
  // point, so together they make a click.
  input.PointerDown({info.x + info.w / 2, info.y + info.h / 2});
  input.PointerUp({info.x + info.w / 2, info.y + info.h / 2});
  Step();
  Step();
  EXPECT_TRUE(network.landingPageOpen());
  EXPECT_TRUE(engine.covered());
  EXPECT_THAT(Since(mark), ElementsAre("Adaptive Banner view was clicked.",
                                       "Adaptive Banner view full screen content opened."));
  // Read once the page is open. The page is closed through its own button, as a player would do
  // it, and not by a call to the network.
  const engine::Vec2 close = network.CloseButtonCentre();
  input.PointerDown(close);
  input.PointerUp(close);
  Step();
  Step();
  Step();
  EXPECT_FALSE(engine.covered());
  EXPECT_EQ(log.Texts().back(), "Adaptive Banner view full screen content closed.");
}

}  // namespace

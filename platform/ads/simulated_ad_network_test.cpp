// The simulated ad network on its own: settings text, latency and fill from its seeded stream,
// the life of a full-screen ad and of a view, the inspector, and what it draws.
#include "platform/ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/present/input.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "platform/testing/engine_fixture.h"

namespace engine::ads {
namespace {

// Apply answers with an empty string on success and otherwise with the message for the user, so
// the messages are compared in full.
TEST(NetworkSettingsTest, AppliesKeyValuesAndNamesWhatIsWrong) {
  NetworkSettings s;
  EXPECT_EQ(s.Apply("fill=0.25,latency=0.1-2,watch=3,fail-open=1,reward-reports=2"), "");
  EXPECT_EQ(s.fillRate, 0.25);
  // Values such as 0.1 have no exact binary form, hence the float comparison; 0.25 above is exact.
  EXPECT_FLOAT_EQ(s.minLatency, 0.1f);
  EXPECT_FLOAT_EQ(s.maxLatency, 2);
  EXPECT_FLOAT_EQ(s.watchSeconds, 3);
  EXPECT_EQ(s.openFailRate, 1);
  EXPECT_EQ(s.rewardReports, 2);
  // A single number sets both ends of the range, replacing the 0.1 and 2 set before.
  EXPECT_EQ(s.Apply("latency=0.7"), "");
  EXPECT_FLOAT_EQ(s.minLatency, 0.7f);
  EXPECT_FLOAT_EQ(s.maxLatency, 0.7f);

  // Each row pairs a text with its whole message. They cover values out of range, a range whose
  // minimum exceeds its maximum, a fraction where a whole number is needed, an unknown key, a
  // missing equals sign and empty settings.
  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"fill=2", "\"fill\" must be a number from 0 to 1, not \"2\""},
      {"fill=", "\"fill\" must be a number from 0 to 1, not \"\""},
      {"latency=2-1", "\"latency\" must be SECONDS or MIN-MAX, 0 to 600 s, not \"2-1\""},
      {"latency=a", "\"latency\" must be SECONDS or MIN-MAX, 0 to 600 s, not \"a\""},
      {"watch=-1", "\"watch\" must be seconds from 0 to 600, not \"-1\""},
      {"reward-reports=1.5", "\"reward-reports\" must be a whole number from 1 to 10, not \"1.5\""},
      {"colour=red",
       "unknown key \"colour\" (known: fill, latency, watch, fail-open, reward-reports)"},
      {"fill", "\"fill\" is not KEY=VALUE"},
      {"fill=1,,watch=2", "empty setting in \"fill=1,,watch=2\""},
      {"", "empty setting in \"\""},
  };
  for (const auto& b : bad) {
    // Made anew for each row, so no row depends on what an earlier one set.
    NetworkSettings before;
    EXPECT_EQ(before.Apply(b.text), b.error) << b.text;
  }
  NetworkSettings unchanged;
  // The first setting is good and the second is not. The fill rate must stay at its default of 1,
  // not become 0.5, so a text is applied whole or not at all.
  EXPECT_NE(unchanged.Apply("fill=0.5,watch=x"), "");
  EXPECT_EQ(unchanged.fillRate, 1) << "an error changes nothing";
}

class SimulatedAdNetworkTest : public EngineFixture {
 protected:
  SimulatedAdNetwork& network = engine.Get<SimulatedAdNetwork>();

  // Loads a rewarded ad and runs the game until the answer is in; the result is null if the load
  // brought no ad.
  std::shared_ptr<RewardedAd> LoadedRewarded() {
    std::shared_ptr<RewardedAd> ad;
    network.LoadRewardedAd("test-unit/rewarded", {}, [&](auto a, auto) { ad = a; });
    // Runs past the longest latency. The callback writes to the local above by reference, so the
    // answer has to arrive before this function returns.
    RunFor(network.settings().maxLatency + 0.1f);
    return ad;
  }
};

TEST_F(SimulatedAdNetworkTest, AnswersComeAfterTheirLatencyFromTheNetworksOwnStream) {
  Engine again;  // made under the same run seed as the fixture's network
  SimulatedAdNetwork& twin = again.Get<SimulatedAdNetwork>();
  // Seeding again with the current seed puts the game's stream back at its start, so the draw
  // taken after the loads can be compared with the first draw of a fresh stream.
  const std::uint64_t seed = Random::CurrentSeed();
  Random::Seed(seed);
  std::vector<double> answeredAt;
  for (int i = 0; i < 20; ++i)
    network.LoadInterstitialAd("test-unit/interstitial", {}, [&](auto ad, auto error) {
      EXPECT_TRUE(ad);
      EXPECT_FALSE(error);
      answeredAt.push_back(engine.realtimeSinceStartup());
    });
  // Still under the shortest default latency, so no load may have been answered.
  RunFor(0.15f);
  EXPECT_TRUE(answeredAt.empty());
  RunFor(1.5f);
  // All 20 answers have come after 1.65 s in total, the last of them before 1.55 s.
  ASSERT_EQ(answeredAt.size(), 20u);
  EXPECT_TRUE(std::is_sorted(answeredAt.begin(), answeredAt.end()));
  EXPECT_LT(answeredAt.back(), 1.5 + 0.05);
  EXPECT_FALSE(network.HasPendingLoads());

  // The game's own stream is left alone, and the same run seed gives the same answers.
  const float gameDraw = Random::Value();
  // Had the network drawn from the game's stream, the value above would not be the first one after
  // seeding and the two would differ.
  Random::Seed(seed);
  EXPECT_EQ(Random::Value(), gameDraw);
  std::vector<double> twinAt;
  for (int i = 0; i < 20; ++i)
    twin.LoadInterstitialAd("test-unit/interstitial", {},
                            [&](auto, auto) { twinAt.push_back(again.realtimeSinceStartup()); });
  // Repeats the first network's two runs with the same lengths, because the answer times are
  // compared exactly.
  HeadlessLoop twinLoop(again);
  twinLoop.RunFor(0.15f);
  twinLoop.RunFor(1.5f);
  EXPECT_EQ(twinAt, answeredAt);
}

TEST_F(SimulatedAdNetworkTest, FillRateDecidesWhichLoadsBringAnAd) {
  network.settings().fillRate = 0.5;
  // Each counter accepts only a proper pair, an ad without an error or an error without an ad. A
  // sum of 200 therefore shows that every load was answered in one of the two ways.
  int filled = 0, failed = 0;
  for (int i = 0; i < 200; ++i)
    network.LoadAppOpenAd("test-unit/app-open", ScreenOrientation::Portrait, {},
                          [&](auto ad, auto error) {
                            if (ad && !error) ++filled;
                            if (!ad && error && error->code == 3) ++failed;
                          });
  RunFor(2);
  EXPECT_EQ(filled + failed, 200);
  // About 100 of 200 are expected with a standard deviation near 7, so 70 leaves more than four
  // deviations of room on either side.
  EXPECT_GT(filled, 70);
  EXPECT_GT(failed, 70);
}

TEST_F(SimulatedAdNetworkTest, EmptyUnitIsAnInvalidRequest) {
  std::optional<AdError> error;
  network.LoadRewardedAd("", {}, [&](auto, auto e) { error = e; });
  // The refusal arrives through the load's callback, so the game has to run before it is checked.
  RunFor(2);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->ToString(), "Invalid request: the ad unit ID is empty. (code 1)");
}

TEST_F(SimulatedAdNetworkTest, ShownAdCoversTheGamePaysAfterTheWatchAndClosesByItsButton) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  ASSERT_TRUE(ad);
  EXPECT_TRUE(ad->CanShowAd());
  // Every handler adds to this one list, so the order between events is tested as well as their
  // arrival.
  std::vector<std::string> events;
  ad->events.contentOpened = [&] { events.push_back("opened"); };
  ad->events.impressionRecorded = [&] { events.push_back("impression"); };
  ad->events.paid = [&](const AdValue& v) {
    EXPECT_GT(v.valueMicros, 0);
    EXPECT_EQ(v.currencyCode, "USD");
    events.push_back("paid");
  };
  ad->events.contentClosed = [&] { events.push_back("closed"); };
  ad->Show([&](const Reward& r) { events.push_back("reward " + r.type); });
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_EQ(network.StateOf(AdFormat::Rewarded), FormatState::Showing);
  // Stops 0.1 s short of the watch time. The three opening events are in and the reward is not;
  // the next 0.2 s cross the line.
  RunFor(network.settings().watchSeconds - 0.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "paid"}));
  RunFor(0.2f);
  // The handler puts the word "reward " before the type, which is itself "reward".
  EXPECT_EQ(events.back(), "reward reward");
  // Earning the reward does not close the ad; the player has to.
  EXPECT_TRUE(engine.covered());

  Input& input = engine.Get<Input>();
  input.PointerDown(network.CloseButtonCentre());
  // The middle of the screen, far from the button. The press began on the button, so this release
  // neither closes the ad nor counts as a click on the card.
  input.PointerUp({540, 960});  // let go off the button: nothing
  Step();
  EXPECT_TRUE(engine.covered());
  input.PointerDown(network.CloseButtonCentre());
  input.PointerUp(network.CloseButtonCentre());
  Step();
  Step();
  EXPECT_FALSE(engine.covered());
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(network.StateOf(AdFormat::Rewarded), FormatState::Empty);
}

// A tap that lands as the card opens (aimed at the screen it covered) is no click, whether it
// was pressed just before the show or just after; a tap once the card has been seen is one.
TEST_F(SimulatedAdNetworkTest, ATapAsTheCardOpensIsNoClick) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  ASSERT_TRUE(ad);
  int clicks = 0;
  ad->events.clicked = [&] { ++clicks; };
  Input& input = engine.Get<Input>();
  // The middle of a 1080 x 1920 screen, well inside the card.
  const Vec2 card{540, 960};
  input.PointerDown(card);  // delivered in the frame the card opens in
  ad->Show([](const Reward&) {});
  Step();
  input.PointerUp(card);
  Step();
  // A whole tap with the card already up, but only a few frames after it opened, so the guard
  // still holds.
  input.PointerDown(card);
  input.PointerUp(card);
  Step();
  EXPECT_EQ(clicks, 0);
  // Waits out the full guard time on top of the frames already run, so the next tap is a real
  // click.
  RunFor(float(SimulatedAdNetwork::kClickGuardSeconds));
  input.PointerDown(card);
  input.PointerUp(card);
  Step();
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SimulatedAdNetworkTest, SecondShowOfOneAdFailsToOpen) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  std::optional<AdError> failed;
  ad->events.failedToOpen = [&](const AdError& e) { failed = e; };
  ad->Show(nullptr);
  // Closed before the second show, so the refusal comes from the ad being used up and not from
  // another ad on the screen.
  network.CloseFullScreen();
  ad->Show(nullptr);
  Step();
  Step();
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "The ad has already been shown.");
  EXPECT_FALSE(engine.covered());
}

TEST_F(SimulatedAdNetworkTest, DestroyedAdStaysUpSilentlyUntilClosed) {
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  // One counter serves all three handlers, as none of them may run once the ad is destroyed.
  int events = 0;
  ad->events.contentClosed = [&] { ++events; };
  ad->events.contentOpened = [&] { ++events; };
  ad->Show([&](const Reward&) { ++events; });
  ad->Destroy();
  // One second past the watch time, when a reward would have been paid had the ad not been
  // destroyed.
  RunFor(network.settings().watchSeconds + 1);
  EXPECT_TRUE(engine.covered());
  network.CloseFullScreen();
  RunFor(0.1f);
  EXPECT_EQ(events, 0);
  EXPECT_FALSE(engine.covered());
}

TEST_F(SimulatedAdNetworkTest, ReloadedViewKeepsOnlyItsLatestAnswer) {
  // Equal ends fix the latency at 1 s. The first load is due at 1.0 s and the second, made at 0.5
  // s, at 1.5 s. The checks at 1.1 s and 1.6 s fall just after each.
  network.settings().minLatency = 1;
  network.settings().maxLatency = 1;
  std::shared_ptr<BannerView> view =
      network.MakeBannerView("test-unit/banner", AdSize::Banner(), AdPosition::BottomRight);
  int loaded = 0;
  view->events.loaded = [&] { ++loaded; };
  view->LoadAd({});
  RunFor(0.5f);
  view->LoadAd({});
  RunFor(0.6f);
  EXPECT_EQ(loaded, 0) << "the first answer is for an older load";
  RunFor(0.5f);
  EXPECT_EQ(loaded, 1);
  const SimulatedAdNetwork::ViewInfo info = SimulatedAdNetwork::InfoOf(*view);
  EXPECT_TRUE(info.shown);
  // Bottom right means that the right edge meets the screen's edge and y is 0, as y grows upwards.
  EXPECT_EQ(info.x + info.w, SimulatedAdNetwork::kScreenWidth);
  EXPECT_EQ(info.y, 0);
  view->Destroy();
  // The test still holds the view here, so it is Destroy that hides it, not the end of its life.
  EXPECT_FALSE(SimulatedAdNetwork::InfoOf(*view).shown);
}

TEST_F(SimulatedAdNetworkTest, AdaptiveSizeIsTheScreenWidthInDp) {
  const AdSize size = network.AnchoredAdaptiveBannerSize(AdSize::kFullWidth);
  // The screen is 1080 units wide, which makes 3 units to one dp.
  EXPECT_EQ(size.width, 360);
  EXPECT_EQ(size.height, 60);
  EXPECT_TRUE(size.adaptive);
  EXPECT_EQ(network.AnchoredAdaptiveBannerSize(600).height, 90);
}

TEST_F(SimulatedAdNetworkTest, InspectorCoversTheGameAndReportsItsClosing) {
  int closed = 0;
  network.OpenAdInspector([&](std::optional<AdError> error) {
    EXPECT_FALSE(error);
    ++closed;
  });
  Step();
  EXPECT_TRUE(network.inspectorOpen());
  EXPECT_TRUE(engine.covered());
  network.CloseInspector();
  Step();
  Step();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(engine.covered());
}

TEST_F(SimulatedAdNetworkTest, DrawsTheAdOnScreenWithItsCountdownAndTheViewsAtTheirAnchors) {
  std::shared_ptr<BannerView> view =
      network.MakeBannerView("test-unit/banner", AdSize::Banner(), AdPosition::Top);
  view->LoadAd({});
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  // Reads the current draw list on each call, so a check after a step sees that frame's texts.
  auto texts = [&] {
    std::vector<std::string> out;
    for (const DrawItem& item : engine.Get<Renderer>().drawList().items)
      if (item.kind == DrawItem::Kind::Text) out.emplace_back(item.text);
    return out;
  };
  auto has = [](const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
  };
  // The wait inside LoadedRewarded also gave the banner's load time to be answered.
  EXPECT_TRUE(has(texts(), "Shelf Sort: sort the shelves!"));
  ad->Show([](const Reward&) {});
  Step();
  EXPECT_TRUE(has(texts(), "Rewarded"));
  EXPECT_TRUE(has(texts(), "Test ad"));
  // One frame in, slightly less than 5 s remain, and the countdown rounds up.
  EXPECT_TRUE(has(texts(), "Reward in 5 s"));
  RunFor(network.settings().watchSeconds);
  EXPECT_TRUE(has(texts(), "Reward earned"));
}

// On a long phone (9:19.5, 2340 high) the advert still covers the whole screen, its card sits in
// the middle and its close button in the top corner, where a press on it closes it.
TEST_F(SimulatedAdNetworkTest, FullScreenAdCoversALongScreenAndClosesAtItsTopCorner) {
  // Set before anything is loaded or shown, so the whole test runs on the long screen.
  engine.app().screenHeight = 2340;
  std::shared_ptr<BannerView> top =
      network.MakeBannerView("test-unit/banner", AdSize::Banner(), AdPosition::Top);
  top->LoadAd({});
  std::shared_ptr<RewardedAd> ad = LoadedRewarded();
  ASSERT_TRUE(ad);
  ad->Show([](const Reward&) {});
  Step();
  // Refers to the renderer's own list, so all reads from it come before the next step.
  const std::vector<DrawItem>& items = engine.Get<Renderer>().drawList().items;
  const auto covers = std::find_if(items.begin(), items.end(), [](const DrawItem& i) {
    return i.kind == DrawItem::Kind::Fill && i.rect.x == 0 && i.rect.y == 0 && i.rect.w == 1080 &&
           i.rect.h == 2340 && i.tint.a == 1;
  });
  EXPECT_NE(covers, items.end()) << "no opaque backdrop over the whole 1080 x 2340 screen";
  // The card is recognised by its size: 1080 less a margin of 90 on each side, by 1160.
  const auto card = std::find_if(items.begin(), items.end(), [](const DrawItem& i) {
    return i.kind == DrawItem::Kind::Fill && i.rect.w == 900 && i.rect.h == 1160;
  });
  ASSERT_NE(card, items.end());
  EXPECT_FLOAT_EQ(card->rect.y + card->rect.h / 2, 2340.0f / 2);
  EXPECT_EQ(network.CloseButtonCentre().y, 2340 - 105);
  // InfoOf is static and cannot ask the engine for its height, so the long one is passed in.
  const SimulatedAdNetwork::ViewInfo banner = SimulatedAdNetwork::InfoOf(*top, 2340);
  EXPECT_TRUE(banner.shown);
  EXPECT_FLOAT_EQ(banner.y + banner.h, 2340) << "a top banner sits at the long screen's top";

  Input& input = engine.Get<Input>();
  input.PointerDown(network.CloseButtonCentre());
  input.PointerUp(network.CloseButtonCentre());
  Step();
  Step();
  EXPECT_FALSE(engine.covered());
}

TEST(DeliveryThreadTest, FlushRunsTheBatchInOrderOnItsOwnThread) {
  DeliveryThread thread;
  std::vector<int> order;
  std::thread::id ranOn;
  for (int i = 0; i < 5; ++i)
    thread.Add([&, i] {
      // No lock is needed: the test reads these variables only before Flush starts the batch and
      // after it returns.
      order.push_back(i);
      ranOn = std::this_thread::get_id();
    });
  // Add only stores the work; nothing runs before Flush.
  EXPECT_TRUE(order.empty());
  thread.Flush();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ranOn, thread.id());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(thread.empty());
}

}  // namespace
}  // namespace engine::ads

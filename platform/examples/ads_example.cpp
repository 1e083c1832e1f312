// The advertising SDK interface with the simulated network behind it: set-up, a rewarded
// advert loaded from a test unit, shown, watched until it pays, and closed by its button.
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ads/ad_sdk.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/log.h"

int main() {
  using namespace engine;
  using namespace engine::ads;
  Log::SetSink([](LogLevel, std::string_view line) {
    std::printf("%.*s\n", int(line.size()), line.data());
  });
  Engine engine;
  SimulatedAdNetwork& network = engine.Get<SimulatedAdNetwork>();
  network.settings().Apply("latency=0.5,watch=2");
  AdSdk& sdk = AdSdk::Of(engine);
  sdk.SetMainThreadDelivery(true);
  sdk.Initialize([](const AdapterStatusMap& adapters) {
    std::printf("initialised: %zu adapter(s)\n", adapters.size());
  });

  std::shared_ptr<RewardedAd> ad;
  AdRequest request;
  request.AddExtra("npa", "1");
  sdk.LoadRewardedAd("test-unit/rewarded", request,
                     [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError> error) {
                       ad = loaded;
                       std::printf("loaded: %s\n", error ? error->ToString().c_str() : "yes");
                     });
  HeadlessLoop loop(engine);
  loop.RunFor(1);
  if (!ad) return 1;

  bool paid = false;
  ad->events.contentClosed = [] { std::printf("closed\n"); };
  ad->Show([&](const Reward& r) {
    paid = true;
    std::printf("reward: %g %s\n", r.amount, r.type.c_str());
  });
  loop.RunFor(0.1f);
  std::printf("covering the game: %s\n", network.covering() ? "yes" : "no");
  loop.RunFor(2.5f);  // the watch time; game time stands still under the card
  network.CloseFullScreen();
  loop.StepFrame();
  for (const std::string& line : network.networkLog()) std::printf("network: %s\n", line.c_str());
  return paid && !network.covering() ? 0 : 1;
}

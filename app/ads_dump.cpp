/*
 * Gathers the advert state of a running engine into one JSON object, read from the simulated
 * network and from the AdsManager instance. Format states and views are written in full on each
 * call, while log lines and requests are increments. The two counters passed by reference mark
 * where the previous call stopped, so the caller has to keep them between calls.
 */
#include "app/ads_dump.h"

#include <nlohmann/json.hpp>

#include "ads/ads_manager.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"

namespace app {
namespace {

using nlohmann::json;
namespace sdk = engine::ads;

json View(const std::shared_ptr<sdk::BannerView>& view, float screenHeight) {
  if (!view) return nullptr;
  const sdk::SimulatedAdNetwork::ViewInfo info =
      sdk::SimulatedAdNetwork::InfoOf(*view, screenHeight);
  return {{"position", sdk::PositionName(info.position)},
          {"x", info.x},
          {"y", info.y},
          {"w", info.w},
          {"h", info.h},
          {"shown", info.shown},
          {"loaded", info.loaded}};
}

// What a request carried: its format, its unit, the "npa" extra and the test devices.
json Requests(const sdk::SimulatedAdNetwork& network, std::size_t& seen) {
  json out = json::array();
  const auto& all = network.requests();
  // The clamp makes a count beyond the list yield nothing. With 5 seen of 7 requests, entries 5
  // and 6 go out.
  for (std::size_t i = std::min(seen, all.size()); i < all.size(); ++i) {
    const auto& r = all[i];
    const std::optional<std::string> npa = r.request.Extra("npa");
    out.push_back({{"format", r.what},
                   {"unit", r.unitId},
                   {"npa", npa ? json(*npa) : json(nullptr)},
                   {"testDevices", r.testDeviceIds}});
  }
  seen = all.size();
  return out;
}

}  // namespace

json AdsDump(engine::Engine& engine, long& linesSeen, std::size_t& requestsSeen) {
  const sdk::SimulatedAdNetwork& network = engine.Get<sdk::SimulatedAdNetwork>();
  static constexpr const char* kKeys[] = {"appOpen", "interstitial", "rewarded",
                                          "rewardedInterstitial"};
  json ads;
  // The index picks both the key and the AdFormat, so kKeys must follow the enum's order and
  // length.
  for (int f = 0; f < sdk::kFullScreenFormats; ++f)
    ads[kKeys[f]] = sdk::StateName(network.StateOf(sdk::AdFormat(f)));
  const AdsManager* service = AdsManager::instance.get();
  const float height = float(engine.app().screenHeight);
  ads["banner"] = service ? View(service->bannerView, height) : json(nullptr);
  ads["mrec"] = service ? View(service->mrecView, height) : json(nullptr);
  json lines = json::array();
  if (service) {
    const auto& recent = service->recentLines();
    // Only recent lines can be replayed: with 130 written, 100 dumped and 20 held, min(30, 20)
    // starts at index 0 and ten lines are skipped. A negative difference becomes 0, since casting
    // it to size_t would wrap.
    const long unseen = std::min<long>(service->linesWritten() - linesSeen, long(recent.size()));
    for (std::size_t i = recent.size() - std::size_t(std::max(0L, unseen)); i < recent.size(); ++i)
      lines.push_back(recent[i]);
    linesSeen = service->linesWritten();
  }
  ads["log"] = std::move(lines);
  ads["requests"] = Requests(network, requestsSeen);
  ads["inspectorOpen"] = network.inspectorOpen();
  return ads;
}

}  // namespace app

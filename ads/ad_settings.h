// The one home of the game's advertising settings: the test device, the production ad units,
// the authored switches of the ad service, and how our simulated network behaves.
#pragma once

#include "ads/ads_manager.h"
#include "platform/ads/network_settings.h"

struct AdSettings {
  // The developers' test device: the network always serves it test ads.
  static constexpr const char* kTestDeviceId = "5A3C9E1F7B2D4068A1C3E5F7092B4D6F";

  AdsManager::IDs ids{"shelfsort/app-open", "shelfsort/banner",
                      "shelfsort/mrec",     "shelfsort/interstitial",
                      "shelfsort/rewarded", "shelfsort/rewarded-interstitial"};
  bool testAds = true;
  bool raiseAdEventsOnMainThread = true;
  engine::ads::NetworkSettings network;

  // The authored fields of a service made with these settings.
  void ApplyTo(AdsManager& service) const {
    service.ids = ids;
    service.testAds = testAds;
    service.raiseAdEventsOnMainThread = raiseAdEventsOnMainThread;
  }
};

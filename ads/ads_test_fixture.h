// A headless engine with the ad service on a persistent object, over the simulated network with
// a fixed latency, so a test knows which frame each answer arrives in.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_settings.h"
#include "ads/ads_manager.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/object.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/present/input.h"
#include "platform/testing/engine_fixture.h"
#include "progress/player_pref_controller.h"

class AdsFixture : public engine::EngineFixture {
 protected:
  static constexpr float kLatency = 0.5f;

  AdsFixture() {
    AdsManager::instance = nullptr;
    PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
    network.settings().minLatency = network.settings().maxLatency = kLatency;
  }
  ~AdsFixture() override { AdsManager::instance = nullptr; }

  // A service as the launch scene authors it; `mainThread` is its delivery switch.
  AdsManager& MakeService(bool mainThread = true) {
    AdsManager* made = nullptr;
    Build([&](engine::Engine& e) {
      made = &e.CreateObject("AdsManager").AddComponent<AdsManager>();
      AdSettings{}.ApplyTo(*made);
      made->raiseAdEventsOnMainThread = mainThread;
    });
    return *made;
  }
  AdsManager& Initialized(bool mainThread = true) {
    AdsManager& ads = MakeService(mainThread);
    ads.InitializeSDK();
    Answer();
    return ads;
  }

  // Steps past every pending answer (a latency and the frame that delivers it).
  void Answer() { RunFor(kLatency + 0.05f); }
  // The ad on screen, watched for `seconds` of real time.
  void Watch(float seconds) { RunFor(seconds); }
  void CloseAd() {
    network.CloseFullScreen();
    Step();  // the closing event arrives at the start of the next frame
    Step();
  }

  // The log's texts from line `mark` on.
  std::vector<std::string> Since(std::size_t mark) const {
    std::vector<std::string> all = log.Texts();
    return {all.begin() + long(std::min(mark, all.size())), all.end()};
  }
  std::size_t Mark() const { return log.lines().size(); }
  bool IsError(const std::string& text) const {
    for (const auto& l : log.lines())
      if (l.text == text) return l.level == engine::LogLevel::Error;
    return false;
  }

  engine::ads::SimulatedAdNetwork& network = engine.Get<engine::ads::SimulatedAdNetwork>();
};

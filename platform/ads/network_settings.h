// How the simulated ad network behaves: fill, latency, watch time, failures. One record with
// sound defaults; the app's --ads flag and the scenario runner's `ads` command change it with
// "KEY=VALUE,..." text.
#pragma once

#include <string>
#include <string_view>

namespace engine::ads {

struct NetworkSettings {
  double fillRate = 1;      // share of loads that bring an ad, 0..1
  float minLatency = 0.2f;  // seconds of real time from a request to its answer
  float maxLatency = 1.5f;
  float watchSeconds = 5;   // a rewarded ad pays once it has been on screen this long
  double openFailRate = 0;  // share of shows that fail to open, 0..1
  int rewardReports = 1;    // how often a paying ad reports its reward (1 or more)

  // Applies "fill=0.5,latency=0.2-1.5,watch=5,fail-open=0,reward-reports=1" (any subset, any
  // order; latency=X is a fixed latency). Returns what is wrong, naming the key, or empty; on
  // an error nothing is changed.
  std::string Apply(std::string_view keyValues);
};

}  // namespace engine::ads

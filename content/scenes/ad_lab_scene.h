// The ad test screen, for a developer trying the adverts: one button per advert operation of
// AdsCalling, the ad inspector, the ad network's settings and the ad service's latest lines.
// No player reaches it; the game's --ad-lab flag and a script's "start ad-lab" open it.
#pragma once

#include "audio/scene_names.h"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kAdLabScene = scene_names::kAdLab;

// How many of the ad service's latest lines the screen shows.
inline constexpr int kAdLabLogLines = 12;

void BuildAdLabScene(engine::Engine& e);

}  // namespace content

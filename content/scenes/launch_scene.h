// The launch scene, first in the build list: the three surviving services, and the consent
// screen on a first start (no "NPA" answer stored yet) or the splash screen on later ones.
#pragma once

#include "audio/scene_names.h"

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kLaunchScene = scene_names::kLaunch;

void BuildLaunchScene(engine::Engine& e);

}  // namespace content

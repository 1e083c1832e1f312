// The dump's `ads`: each full-screen format's state, the banner and MREC views, and the ad
// service's log lines since the last dump.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace app {

// `linesSeen` counts the service's lines already dumped; it is moved on past these.
nlohmann::json AdsDump(engine::Engine& engine, long& linesSeen);

}  // namespace app

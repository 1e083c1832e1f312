// The dump's `ads`: each full-screen format's state, the banner and MREC views, and the ad
// service's log lines and the network's ad requests since the last dump.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}

namespace app {

// `linesSeen` counts the service's lines already dumped and `requestsSeen` the network's
// requests; both are moved on past these.
nlohmann::json AdsDump(engine::Engine& engine, long& linesSeen, std::size_t& requestsSeen);

}  // namespace app

// The ad service as a scene carries it: the persistent AdsManager with the authored settings.
// Until the launch scene holds it, the gameplay scene does, and a stand-in for the splash
// screen initialises the SDK on the first load.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void BuildAdService(engine::Engine& e);

}  // namespace content

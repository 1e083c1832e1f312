// The screen both draw benchmarks use: a full gameplay screen of 300 world sprites (twelve
// racks of 25 goods in six kinds on three layers) and 40 interface elements (images, fill bars,
// texts and outlined buttons under a translucent group).
#pragma once

namespace engine {
class Engine;
}

namespace bench {
void BuildDrawBenchScreen(engine::Engine& e);
}

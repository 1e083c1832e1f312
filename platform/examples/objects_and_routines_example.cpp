// Objects, components and routines: a countdown routine, a delayed call by name and a scene
// change, printed as they happen. The same example `shelfsort --core-demo` runs.
#include <cstdio>
#include <string_view>

#include "platform/examples/core_demo.h"
#include "platform/log.h"

int main() {
  int lines = 0;
  engine::Log::SetSink([&](engine::LogLevel, std::string_view line) {
    std::printf("%.*s\n", int(line.size()), line.data());
    ++lines;
  });
  engine::Engine engine;
  engine::RunCoreDemo(engine);
  // The countdown's scene has given way to the arrival's, which logged its start.
  return engine.activeSceneName() == "CoreDemoEnd" && lines == 9 ? 0 : 1;
}

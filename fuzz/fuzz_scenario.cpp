// Fuzzes the scenario script parser: any bytes give an error naming a line, or commands whose
// values are all in range (a stored value: any whole number) and whose waits run no more frames
// than a run may.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/options.h"
#include "app/scenario.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ScenarioParse parsed = app::ParseScenario("fuzz.txt", text);
  if (!parsed.ok()) {
    Require(parsed.commands.empty() && parsed.errorLine > 0);
    return 0;
  }
  using Kind = app::ScenarioCommand::Kind;
  float frame = float(app::kHeadlessFrameSeconds);
  for (const app::ScenarioCommand& c : parsed.commands) {
    // A stored value may be any whole number a store can hold: a script writes damaged ones too.
    if (c.kind == Kind::Pref) {
      for (double v : c.args) Require(v == std::trunc(v) && std::fabs(v) <= 2147483648.0);
      continue;
    }
    for (double v : c.args) Require(std::isfinite(v) && v >= 0);
    if (c.kind == Kind::Frame) {
      frame = float(c.args[0]);
      Require(std::isnormal(frame) && frame <= 1);
    }
    if (c.kind == Kind::Wait) Require(app::WaitFrames(c.args[0], frame) <= app::kMaxRunFrames);
  }
  return 0;
}

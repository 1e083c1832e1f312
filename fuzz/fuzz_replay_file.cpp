// Fuzzes the replay reader: any bytes give an error naming a line, or a recording within the
// frame bound that writes out and reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "app/options.h"
#include "app/replay_file.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::RecordingParse parsed = app::ParseRecording("fuzz.txt", text);
  if (!parsed.ok()) return 0;
  const app::Recording& r = parsed.recording;
  Require(r.frames >= 0 && r.frames <= app::kMaxRunFrames && r.level >= 1);
  for (const app::RecordedEvent& e : r.events) Require(e.frame >= 1 && e.frame <= r.frames);
  std::ostringstream written;
  app::WriteRecording(r, written);
  const app::RecordingParse back = app::ParseRecording("again.txt", written.str());
  Require(back.ok() && back.recording == r);
  return 0;
}

// A recorded run as text: the seed and level it started from, and every pointer event with the
// frame it was delivered in, so a replay feeds the same events at the same frames.
//
//   shelfsort replay 1
//   seed 42
//   level 3
//   frames 812
//   pref playerCoins 20
//   flag isStarBoosterLvl
//   120 down 540 700.5
//   121 move 560 720
//   130 up 600 800
//   200 step 0.02
//
// The pref lines are the stored progress the run started from and the flag lines the pre-level
// boosters it had chosen; a replay starts from them on a store of its own. A run made with --ads
// has one more header line, "ads KEY=VALUE,...", its ad network's settings. Frames count from 1.
// "step" gives a frame's length when it was not 1/60 s (a window run
// records the real length of every frame). Coordinates are logical screen pixels, origin at
// the bottom-left. '#' starts a comment.
//
// A run that started anywhere but in a level says so in one more header line, "start launch"
// (or "start ad-lab"); text preferences it started from are "pref-text KEY VALUE" lines. A
// script's commands that are not pointer events (ads, ad-call, and pref and flag past its top)
// are kept as "FRAME do LINE", run before that frame as the script ran them.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace app {

struct RecordedEvent {
  enum class Kind { Down, Move, Up, Step, Command };
  long frame = 0;
  Kind kind = Kind::Down;
  engine::Vec2 at;      // the pointer kinds
  float seconds = 0;    // Step: the frame's length
  std::string command{};  // Command: the script line, run before the frame
  bool operator==(const RecordedEvent&) const = default;
};

struct Recording {
  std::uint64_t seed = 0;
  int level = 1;
  long frames = 0;
  std::string ads;                                 // the ad network's settings; or none
  std::string start = "level";                     // the scene it started in: level, launch, ad-lab
  std::string date;  // the day it took as today ("YYYY-MM-DD"): the daily board and its streak
  std::vector<std::pair<std::string, std::string>> texts;  // the text entries at the start
  std::vector<std::pair<std::string, int>> prefs;  // the whole-number entries at the start
  std::vector<std::string> flags;                  // the pre-level booster flags set at the start
  std::vector<RecordedEvent> events;               // in frame order
  bool operator==(const Recording&) const = default;
};

// Writes the text above; floats with enough digits to read back the same.
void WriteRecording(const Recording& recording, std::ostream& out);

struct RecordingParse {
  Recording recording;
  std::string error;  // "FILE:LINE: what is wrong", empty when good
  bool ok() const { return error.empty(); }
};
RecordingParse ParseRecording(std::string_view fileName, std::string_view text);

}  // namespace app

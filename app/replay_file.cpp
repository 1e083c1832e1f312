// Reading and writing recorded runs; every fault names the file and the line.
#include "app/replay_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <system_error>

#include "app/options.h"
#include "app/scenario.h"
#include "content/daily/daily_date.h"
#include "platform/ads/network_settings.h"

namespace app {
namespace {

// Both the writer and the parser use this constant, so what WriteRecording puts first is what Run
// looks for. Run compares it word by word, so extra spaces between the words do no harm.
constexpr std::string_view kMagic = "shelfsort replay 1";

// Event matches these same words when it reads a line back, so a word changed here has to change
// there too. The "?" after the switch is for a value outside the enum, and Event refuses it.
const char* KindName(RecordedEvent::Kind kind) {
  switch (kind) {
    case RecordedEvent::Kind::Down:
      return "down";
    case RecordedEvent::Kind::Move:
      return "move";
    case RecordedEvent::Kind::Up:
      return "up";
    case RecordedEvent::Kind::Step:
      return "step";
    case RecordedEvent::Kind::Command:
      return "do";
  }
  return "?";
}

// Nine significant digits are enough to bring any float back exactly: 0.02 is written as
// 0.0199999996, which reads as the same float again.
std::string Number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(v));
  return text;
}

// A carriage return counts as a space, so lines ending in CR LF read like the others. The words
// are views into `line` and last only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// from_chars is content with a good start, so the end pointer is compared too: "12x" is refused
// although 12 was read. A value too large for T fails through `ec`. `out` may have changed even
// when the answer is false.
template <class T>
bool Whole(std::string_view text, T& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// from_chars also reads "inf" and "nan" as floats; they are turned away here.
bool Finite(std::string_view text, float& out) {
  return Whole(text, out) && std::isfinite(out);
}

// Reads one text once: `line_` counts on from zero and is not reset, so each text needs a Parser
// of its own.
class Parser {
 public:
  Parser(std::string_view fileName, std::string_view text) : file_(fileName), text_(text) {}

  // Header lines may come in any order once the first line has matched, and a repeated seed, level
  // or frames line replaces the earlier value. That is why the checks on missing lines and on the
  // last frame wait until the whole text is read.
  RecordingParse Run() {
    RecordingParse result;
    Recording& r = result.recording;
    bool magic = false, seed = false, level = false, frames = false;
    std::size_t pos = 0;
    while (pos <= text_.size() && result.ok()) {
      std::size_t end = text_.find('\n', pos);
      if (end == std::string_view::npos) end = text_.size();
      std::string_view line = text_.substr(pos, end - pos);
      pos = end + 1;
      ++line_;
      // The cut comes before the split into words, so a '#' ends the line wherever it stands. The
      // line has been counted by then, which keeps the numbers in messages true to the file.
      if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
        line = line.substr(0, hash);
      const std::vector<std::string_view> w = Words(line);
      if (w.empty()) continue;
      if (!magic) {
        if (Words(kMagic) != w)
          return Fail("not a shelfsort replay (want \"" + std::string(kMagic) + "\" first)");
        magic = true;
      } else if (w[0] == "seed") {
        if (w.size() != 2 || !Whole(w[1], r.seed)) return Fail("seed needs a whole number >= 0");
        seed = true;
      } else if (w[0] == "level") {
        if (w.size() != 2 || !Whole(w[1], r.level) || r.level < 1)
          return Fail("level needs a level number from 1 up");
        level = true;
      } else if (w[0] == "ads") {
        // These settings are applied only to test the word and are then dropped; the recording
        // keeps the text itself.
        engine::ads::NetworkSettings check;
        const std::string error =
            w.size() == 2 ? check.Apply(w[1]) : "it takes one KEY=VALUE,... word";
        if (!error.empty()) return Fail("ads: " + error);
        r.ads = std::string(w[1]);
      } else if (w[0] == "frames") {
        if (w.size() != 2 || !Whole(w[1], r.frames) || r.frames < 0 || r.frames > kMaxRunFrames)
          return Fail("frames needs a whole number from 0 to " + std::to_string(kMaxRunFrames));
        frames = true;
      } else if (w[0] == "pref") {
        int value = 0;
        if (w.size() != 3 || !Whole(w[2], value))
          return Fail("pref needs a key and a whole number");
        r.prefs.emplace_back(std::string(w[1]), value);
      } else if (w[0] == "flag") {
        if (w.size() != 2) return Fail("flag needs one name");
        r.flags.emplace_back(w[1]);
      } else if (w[0] == "pref-text") {
        if (w.size() != 3) return Fail("pref-text needs a key and one word");
        r.texts.emplace_back(std::string(w[1]), std::string(w[2]));
      } else if (w[0] == "date") {
        std::string why;
        if (w.size() != 2 || !daily::ParseDate(std::string(w[1]), why))
          return Fail("date needs a day as YYYY-MM-DD");
        r.date = std::string(w[1]);
      } else if (w[0] == "start") {
        // The same list serves the script's start command, so both readers accept the same scenes.
        const auto names = StartSceneNames();
        if (w.size() != 2 || std::find(names.begin(), names.end(), w[1]) == names.end())
          return Fail("start needs level, launch or ad-lab");
        r.start = std::string(w[1]);
      } else {
        // A first word that is no header key has to be a frame number. Event gives back a bare
        // message, and Fail puts the file and line before it.
        std::string error = Event(w, line, r);
        if (!error.empty()) return Fail(error);
      }
    }
    if (!magic) return Fail("the file is empty");
    // `level` needs its own flag because Recording already starts at level 1, so the value can't
    // tell whether the line was there. The first one lacking is named, in the order seed, level,
    // frames.
    if (!seed || !level || !frames)
      return Fail(std::string("the header lacks its ") +
                  (!seed    ? "seed"
                   : !level ? "level"
                            : "frames") +
                  " line");
    // Looking at the last event is enough, since Event refuses a frame lower than the one before.
    // With "frames 812" an event at 812 passes and one at 813 fails.
    if (!r.events.empty() && r.events.back().frame > r.frames)
      return Fail("an event at frame " + std::to_string(r.events.back().frame) +
                  " comes after the last frame, " + std::to_string(r.frames));
    return result;
  }

 private:
  // Takes the line both as words and whole, because a command's text is copied from the line with
  // its inner spacing. The event is added only after every check has passed; an empty answer means
  // success.
  std::string Event(const std::vector<std::string_view>& w, std::string_view line, Recording& r) {
    RecordedEvent e;
    if (!Whole(w[0], e.frame) || e.frame < 1)
      return "'" + std::string(w[0]) + "' is neither a header line nor a frame number from 1 up";
    // Equal frames are allowed, so several events can share one frame and keep their order in the
    // file.
    if (!r.events.empty() && e.frame < r.events.back().frame)
      return "frame " + std::to_string(e.frame) + " comes before frame " +
             std::to_string(r.events.back().frame);
    const std::string_view kind = w.size() > 1 ? w[1] : std::string_view{};
    if (kind == "step") {
      e.kind = RecordedEvent::Kind::Step;
      // isnormal turns away zero as well as values too small for a normal float, so a step has a
      // usable length.
      if (w.size() != 3 || !Finite(w[2], e.seconds) || !std::isnormal(e.seconds) || e.seconds < 0 ||
          e.seconds > 1)
        return "step needs a frame length in seconds, more than 0 and at most 1";
    } else if (kind == "down" || kind == "move" || kind == "up") {
      e.kind = kind == "down"   ? RecordedEvent::Kind::Down
               : kind == "move" ? RecordedEvent::Kind::Move
                                : RecordedEvent::Kind::Up;
      if (w.size() != 4 || !Finite(w[2], e.at.x) || !Finite(w[3], e.at.y))
        return std::string(kind) + " needs two numbers, X and Y";
    } else if (kind == "do") {
      e.kind = RecordedEvent::Kind::Command;
      // The first word is all digits by now, so the first "do" in the line is the event's kind. In
      // "200 do flag isStarBoosterLvl" it is found at 4, and the command is what follows from 6
      // on, trimmed.
      const std::size_t at = line.find("do") + 2;
      e.command = std::string(line.substr(at));
      while (!e.command.empty() && (e.command.front() == ' ' || e.command.front() == '\t'))
        e.command.erase(0, 1);
      while (!e.command.empty() && (e.command.back() == ' ' || e.command.back() == '\t' ||
                                    e.command.back() == '\r'))
        e.command.pop_back();
      // The script parser judges the command, so a replay takes the same lines a script does. An
      // empty command parses without error but yields no commands, hence the test for exactly one.
      const ScenarioParse parsed = ParseScenario("", e.command);
      using C = ScenarioCommand::Kind;
      if (!parsed.ok() || parsed.commands.size() != 1 ||
          (parsed.commands[0].kind != C::Pref && parsed.commands[0].kind != C::Flag &&
           parsed.commands[0].kind != C::Ads && parsed.commands[0].kind != C::AdCall))
        return "do needs one ads, ad-call, pref or flag command, not '" + e.command + "'";
    } else {
      return "'" + std::string(kind) + "' is not an event (down, move, up, step or do)";
    }
    r.events.push_back(e);
    return {};
  }

  // Starts from a fresh result, so the caller gets no half-read recording along with the error.
  RecordingParse Fail(const std::string& message) const {
    RecordingParse result;
    result.error = std::string(file_) + ":" + std::to_string(line_) + ": " + message;
    return result;
  }

  // Both views point at the caller's text, which has to outlive the Parser.
  std::string_view file_;
  std::string_view text_;
  int line_ = 0;
};

}  // namespace

void WriteRecording(const Recording& r, std::ostream& out) {
  out << kMagic << "\nseed " << r.seed << "\nlevel " << r.level << "\n";
  if (!r.ads.empty()) out << "ads " << r.ads << "\n";
  // "level" is the default in Recording, so leaving the line out reads back as the same value.
  if (r.start != "level") out << "start " << r.start << "\n";
  if (!r.date.empty()) out << "date " << r.date << "\n";
  out << "frames " << r.frames << "\n";
  for (const auto& [key, value] : r.prefs) out << "pref " << key << ' ' << value << '\n';
  for (const auto& [key, value] : r.texts) out << "pref-text " << key << ' ' << value << '\n';
  for (const std::string& flag : r.flags) out << "flag " << flag << '\n';
  for (const RecordedEvent& e : r.events) {
    out << e.frame << ' ' << KindName(e.kind);
    if (e.kind == RecordedEvent::Kind::Step)
      out << ' ' << Number(e.seconds);
    else if (e.kind == RecordedEvent::Kind::Command)
      out << ' ' << e.command;
    else
      out << ' ' << Number(e.at.x) << ' ' << Number(e.at.y);
    out << '\n';
  }
}

RecordingParse ParseRecording(std::string_view fileName, std::string_view text) {
  return Parser(fileName, text).Run();
}

}  // namespace app

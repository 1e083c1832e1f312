// One run of the game as the app drives it: the pointer fed the way a player feeds it, every
// delivered pointer event recorded with its frame, the log and sounds gathered for dumps.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay_file.h"
#include "platform/frame_stats.h"
#include "platform/log.h"
#include "platform/math.h"

namespace engine {
class Engine;
}

namespace app {

// The game's scenes and levels, handed in so the app's drivers can run on any gameplay scene.
struct GameContent {
  // Puts the game's scenes in the build list, the launch scene first.
  std::function<void(engine::Engine&)> addScenes;
  std::function<int()> levelCount;
};

class GameSession {
 public:
  // Taps the log from now until the session ends.
  explicit GameSession(engine::Engine& engine);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::Engine& engine() { return engine_; }

  // Called with every log line as it is written (under the log's lock: it must not log).
  std::function<void(std::string_view)> onLogLine;
  // Called after every frame, once it has been noted down.
  std::function<void()> afterFrame;

  // The pointer, in logical screen pixels (origin bottom-left); delivered in the next frame.
  void PointerDown(engine::Vec2 at);
  void PointerMove(engine::Vec2 at);
  void PointerUp(engine::Vec2 at);

  // Where Step puts how long each frame took to work out; none: not timed.
  engine::FrameStats* stats = nullptr;

  // One engine frame of `seconds`, then what it delivered is noted down.
  void Step(float seconds);
  // A frame some other loop (the window's) has just run.
  void AfterFrame();
  long frame() const { return frame_; }

  // A script command that is no pointer event (an ad call, a setting), run before the next
  // frame: kept in the recording so the run replays.
  void NoteCommand(std::string line);

  // Every pointer event the frames delivered, by frame, and every frame not 1/60 s long.
  Recording& recording() { return recording_; }

  // One line of JSON: the board, the selection, the goods on screen, the timer, the log lines
  // and sounds since the last dump, and the adverts.
  std::string Dump();

 private:
  void NoteFrame();

  engine::Engine& engine_;
  engine::Log::Sink previousSink_;
  std::vector<std::string> logLines_;  // since the last dump
  std::size_t soundsSeen_ = 0;
  long adLinesSeen_ = 0;
  std::size_t adRequestsSeen_ = 0;
  long frame_ = 0;
  Recording recording_;
};

}  // namespace app

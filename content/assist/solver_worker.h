// One board question at a time, thought about off the main thread: can this board still be won,
// and if so, with what first move. The answer comes back through the engine's main-thread queue
// and is handed out on a fixed frame after the question, so a seeded run shows it on the same
// frame every time however busy the machine is.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "solver/board_state.h"
#include "solver/solver.h"

namespace engine {
class Engine;
}

namespace assist {

struct BoardAnswer {
  // Won: `first` starts a winning line. NoWin: proven, no line wins. Unknown: the budget ran out.
  solver::SolveResult::Status status = solver::SolveResult::Unknown;
  std::optional<solver::Move> first;
  std::vector<solver::Move> line;  // Won: the whole winning line, `first` first
  long nodes = 0;
  long question = 0;  // the number Ask gave the question
};

// The search a question gets: states only, no clock, so its answer is the same on every machine.
// The state budget is the time bound: well under a tenth of a second on the hardest shipped deal
// (bench/assist_bench.cpp); a board it cannot settle in that gets no hint and no warning.
solver::SolveLimits AnswerLimits();

// Settles `board` as the worker does; also what tests and the bench call on their own thread.
BoardAnswer Think(const solver::BoardState& board, const solver::SolveLimits& limits,
                  long question = 0);

class SolverWorker {
 public:
  // Frames from the question to the frame its answer is handed out.
  static constexpr long kAnswerFrames = 30;
  // Whether the frame its answer is due waits for a search still under way. On in headless runs
  // (tests, scripts, autoplay, replays), where frames are not a player's time and every run must
  // repeat exactly; the window turns it off, so its frame never waits and a late answer is
  // handed out on the first frame after it came.
  static bool waitWhenDue;
  // The states a search may expand before it answers "unsettled": the same on every machine. A
  // long random-input run that checks the board's rules, not the help's verdicts, lowers it so
  // that the answer each landed move waits for stays quick.
  static long answerNodes;

  explicit SolverWorker(engine::Engine& engine, solver::SolveLimits limits = AnswerLimits());
  // Stops a search under way at its next look at the budget; its answer is dropped.
  ~SolverWorker();
  SolverWorker(const SolverWorker&) = delete;
  SolverWorker& operator=(const SolverWorker&) = delete;

  // Replaces any question still open; returns its number. Main thread.
  long Ask(solver::BoardState board);
  // The answer, once on or after its due frame; each answer is handed out once. Main thread.
  std::optional<BoardAnswer> Take();
  // A question is open: asked, answer not handed out yet.
  bool thinking() const { return open_ != 0; }

 private:
  struct Shared;
  void Run();

  engine::Engine& engine_;
  solver::SolveLimits limits_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  long next_ = 0;
  long open_ = 0;
  long dueFrame_ = 0;
};

}  // namespace assist

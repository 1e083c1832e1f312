// Autoplay: the solver plays the live board through the same pointer a player uses, one drag
// at a time (press on the item, a few moves across frames, release over the target slot),
// waiting for the board to settle between moves and solving again if it ever surprises it.
// Once a level is won it presses the win panel's next-level button, on the menu the play
// buttons, and an advert that covers the game is watched to its end and closed by its button,
// as a player would.
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/live_board.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "solver/board_state.h"
#include "solver/solver.h"

class LevelController;

namespace app {

class GameSession;

class Autoplayer {
 public:
  // Moves across frames between the press and the release of a drag, the last one over the
  // target: the item follows the pointer in its frame step, so the release finds it there.
  static constexpr int kDragSteps = 6;
  // Frames the board must have been at rest before the next move.
  static constexpr int kRestFrames = 2;
  // Surprises in a row before autoplay gives up on a board.
  static constexpr int kMaxSurprises = 3;
  // How much larger the budget of the fallback search for any win is.
  static constexpr long kWideSearchFactor = 10;

  // Longest a search for the next plan may think, by `seconds` when a clock is given.
  static constexpr double kSolveSeconds = 3;

  // The plan is the shortest win the search finds within its budget: a long detour of a
  // depth-first first win would play for ever. `seconds` is a monotonic clock that also bounds
  // each search by time; without one the budget is states only, so a run repeats exactly.
  static solver::SolveLimits PlanLimits() {
    return {.maxNodes = 400'000, .maxDepth = 0, .shortest = true};
  }
  Autoplayer(GameSession& session, std::ostream& out, solver::SolveLimits limits = PlanLimits(),
             std::function<double()> seconds = nullptr);

  // Before each frame: feeds the next pointer event of the move under way, or plans the next
  // move once the board is at rest.
  void BeforeFrame();

  // Boards won while autoplay played them, and the last one's level number (as its caption
  // shows it).
  int wins() const { return wins_; }
  // Wins whose next level has started: the payout is done.
  int advances() const { return advances_; }
  // The solver found no win for the board in play: autoplay has stopped.
  bool stuck() const { return stuck_; }

 private:
  struct PointerStep {
    enum class Kind { Down, Move, Up } kind;
    engine::Vec2 at;
  };
  void Reset(LevelController* level);
  bool AtRest(LevelController& level);
  void PlanNextMove(LevelController& level);
  bool Solve(const solver::BoardState& state);
  void Feed(const PointerStep& step);
  void PressNextLevel();
  bool PressButton(const char* name);
  void PressMenuPlay();
  bool CloseAdvert();

  GameSession& session_;
  std::ostream& out_;
  solver::SolveLimits limits_;
  std::function<double()> seconds_;

  engine::Ref<LevelController> level_;
  KindMap kinds_;
  std::vector<solver::Move> plan_;
  std::size_t next_ = 0;
  std::optional<solver::BoardState> predicted_;
  std::deque<PointerStep> pending_;
  double restAfter_ = 0;  // game time before which the last drop is still landing
  int restFrames_ = 0;
  int moves_ = 0;  // played on this board
  int surprises_ = 0;
  bool stuck_ = false;
  int wins_ = 0;
  int lastWonLevel_ = 0;
  int advances_ = 0;
  bool wonThis_ = false;  // the board in play has been won
  bool pressedNext_ = false;
  double menuPressAfter_ = 0;  // game time before which the menu is not pressed again
};

}  // namespace app

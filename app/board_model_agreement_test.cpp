// The solver's model and the real board play the same seeded random moves and must agree on the
// whole board after every one, so the rules the solver plans with cannot drift from the game's.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/assist_dump.h"
#include "app/game_session.h"
#include "app/live_board.h"
#include "app/scenario.h"
#include "board/level_controller.h"
#include "content/assist/board_assist.h"
#include "content/scenes/game_scenes.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/testing/log_capture.h"
#include "progress/player_pref_controller.h"
#include "progress/testing/fresh_progress.h"
#include "solver/board_state.h"
#include "solver/board_text.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMaxMoves = 40;
// A landing takes 0.5 s, a clear 0.3 s more, a back row 0.5 s to come forward; far past that
// the board has stopped settling.
constexpr float kSettleLimit = 10.0f;
constexpr int kRestFrames = 3;

struct Case {
  int level;
  std::uint64_t seed;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << "level " << c.level << " seed " << c.seed;
}

int GoodsOnBoard(const solver::BoardState& state) {
  int n = 0;
  for (const solver::Rack& rack : state.racks) {
    for (solver::Cell c : rack.front) n += c != solver::kEmpty;
    for (solver::Cell c : rack.back) n += c != solver::kEmpty;
    for (const solver::Row& row : rack.queue)
      for (solver::Cell c : row) n += c != solver::kEmpty;
  }
  return n;
}

// A plain move only carries one item across; any other change is a clear or a back row coming
// forward, the rules most worth comparing.
bool Eventful(const solver::BoardState& before, const solver::BoardState& after,
              const solver::Move& m) {
  solver::BoardState plain = before;
  plain.racks[m.toRack].front[m.toSlot] = plain.racks[m.fromRack].front[m.fromSlot];
  plain.racks[m.fromRack].front[m.fromSlot] = solver::kEmpty;
  return after != plain;
}

// Uniform over the legal moves, but half the time over those that clear a row, or failing that
// set something else off, so random play on a large board still reaches clears and advancing
// rows.
solver::Move PickMove(const solver::BoardState& model) {
  const std::vector<solver::Move> moves = solver::LegalMoves(model);
  std::vector<solver::Move> clearing, eventful;
  const int goods = GoodsOnBoard(model);
  for (const solver::Move& m : moves) {
    const solver::BoardState after = solver::Apply(model, m);
    if (GoodsOnBoard(after) < goods)
      clearing.push_back(m);
    else if (Eventful(model, after, m))
      eventful.push_back(m);
  }
  const std::vector<solver::Move>& favoured = clearing.empty() ? eventful : clearing;
  const bool pickFavoured = !favoured.empty() && engine::Random::Range(0, 2) == 0;
  const std::vector<solver::Move>& from = pickFavoured ? favoured : moves;
  return from[engine::Random::Range(0, static_cast<int>(from.size()))];
}

std::string Report(const solver::BoardState& model, const solver::BoardState& live,
                   const std::vector<solver::Move>& played) {
  std::ostringstream out;
  out << "model (won " << model.won << "):\n"
      << solver::FormatBoard(model) << "live board (won " << live.won << "):\n"
      << solver::FormatBoard(live) << "moves:\n";
  for (std::size_t i = 0; i < played.size(); ++i)
    out << "  " << i + 1 << ". " << solver::ToString(played[i]) << "\n";
  return out.str();
}

// One gameplay scene on one level and seed, and the pointer that plays it.
class AgreementRun {
 public:
  explicit AgreementRun(const Case& c) {
    engine::Random::Seed(c.seed);
    FreshProgress();
    PlayerPrefController::CurrentLevel(c.level - 1);
    content::AddGameScenes(engine_);
    engine_.LoadScene(content::kGameplayScene);
    session_.Step(kFrame);
  }

  LevelController* level() { return LevelController::Instance.get(); }

  // Steps frames until the board has been at rest for a few frames in a row, at least
  // `atLeast` seconds from now; false when it never settles.
  bool Settle(float atLeast) {
    const double start = engine_.time();
    int rest = 0;
    while (engine_.time() - start < kSettleLimit) {
      session_.Step(kFrame);
      const bool early = engine_.time() - start < atLeast;
      rest = !early && BoardAtRest(engine_, *level()) ? rest + 1 : 0;
      if (rest >= kRestFrames) return true;
    }
    return false;
  }

  // Takes the last move back through the undo button (its free use given back each time, so
  // every plain move can be undone), after the board help has seen the move come to rest.
  std::string Undo() {
    PlayerPrefController::Store().SetInt(assist::BoardAssist::kFreeUndoKey, 0);
    const ScenarioParse script = ParseScenario("agreement", "settle\nbutton UndoButton\nsettle\n");
    return runner_.Run(script.commands);
  }

  // Through the pointer, as a player drags: press on the item, moves, release over the slot.
  std::string Play(const solver::Move& m) {
    ScenarioCommand drag;
    drag.kind = ScenarioCommand::Kind::DragSlot;
    drag.args = {double(m.fromRack), double(m.fromSlot), double(m.toRack), double(m.toSlot)};
    return runner_.Run({drag});
  }

 private:
  engine::LogCapture log_;  // the board notes every slot it fills
  engine::Engine engine_;
  GameSession session_{engine_};
  std::ostringstream out_;
  ScenarioRunner runner_{session_, "agreement", out_};
};

struct Outcome {
  int cleared = 0;  // goods
  bool won = false;
  int undone = 0;  // plain moves taken back and played again
};

// Plays random moves on the model and the live board of `c` until the win or kMaxMoves,
// comparing the two after every move.
Outcome PlayAndCompare(const Case& c) {
  AgreementRun run(c);
  Outcome outcome;
  if (!run.level()) {
    ADD_FAILURE() << "the level did not build";
    return outcome;
  }
  if (!run.Settle(0.6f)) {
    ADD_FAILURE() << "the deal never came to rest";
    return outcome;
  }
  KindMap kinds;
  solver::BoardState model = ReadBoard(*run.level(), kinds);
  EXPECT_EQ(solver::Validate(model), "");
  const int dealt = GoodsOnBoard(model);

  std::vector<solver::Move> played;
  while (!model.won && played.size() < kMaxMoves) {
    if (solver::LegalMoves(model).empty()) {
      ADD_FAILURE() << "no legal move left\n" << Report(model, model, played);
      break;
    }
    const solver::Move move = PickMove(model);
    const solver::BoardState before = model;
    model = solver::Apply(model, move);
    played.push_back(move);
    if (const std::string error = run.Play(move); !error.empty()) {
      ADD_FAILURE() << error << "\n" << Report(model, ReadBoard(*run.level(), kinds), played);
      break;
    }
    if (!run.Settle(0.5f)) {
      ADD_FAILURE() << "the board never settled\n"
                    << Report(model, ReadBoard(*run.level(), kinds), played);
      break;
    }
    const solver::BoardState live = ReadBoard(*run.level(), kinds);
    if (live != model) {
      ADD_FAILURE() << "the live board is not the model\n" << Report(model, live, played);
      break;
    }
    // A plain move taken back leaves the board the model had before it; then it is played again.
    if (!solver::IsPutBack(move) && !Eventful(before, model, move)) {
      if (const std::string error = run.Undo(); !error.empty()) {
        ADD_FAILURE() << error;
        break;
      }
      if (const solver::BoardState undone = ReadBoard(*run.level(), kinds); undone != before) {
        ADD_FAILURE() << "undo did not restore the board\n" << Report(before, undone, played);
        break;
      }
      ++outcome.undone;
      if (const std::string error = run.Play(move); !error.empty() || !run.Settle(0.5f)) {
        ADD_FAILURE() << "the move did not play again after its undo " << error;
        break;
      }
    }
  }
  outcome.cleared = dealt - GoodsOnBoard(model);
  outcome.won = model.won;
  return outcome;
}

// Small boards that random play can win, and larger ones with queued rows and up to eight
// racks. One process for all: the scene's pictures are drawn once, and these levels share them
// (levels with more racks draw their goods smaller, which costs seconds more per size).
TEST(BoardModelAgreement, AfterEveryRandomMoveTheModelIsTheLiveBoard) {
  const Case cases[] = {{1, 3}, {1, 11}, {2, 3},  {3, 8},  {5, 1},
                        {7, 1}, {9, 2},  {11, 4}, {14, 1}, {14, 6}};
  int cleared = 0, wins = 0, undone = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c);
    const Outcome outcome = PlayAndCompare(c);
    cleared += outcome.cleared;
    wins += outcome.won;
    undone += outcome.undone;
  }
  // Runs that cleared nothing and won nothing would have compared only plain moves.
  EXPECT_GT(cleared, 0);
  EXPECT_GT(wins, 0);
  EXPECT_GT(undone, 0);
}

}  // namespace
}  // namespace app

// The worker's answers: what it says about a board, and on which frame the main thread gets it.
#include "content/assist/solver_worker.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "solver/board_text.h"

namespace assist {
namespace {

constexpr float kFrame = 1.0f / 60;

solver::BoardState Board(const char* text) {
  solver::BoardState state;
  EXPECT_EQ(solver::ParseBoard(text, state), "") << text;
  return state;
}

// One move from a clear that wins: rack 0 takes the 0 from rack 1.
const char* const kOneMoveFromWin = "0 0 . \n 0 . .\n";
// Every slot full and no row of one kind: no move at all.
const char* const kNoMoveLeft = "0 0 1\n1 1 0\n";

TEST(SolverWorker, SaysWhetherABoardCanStillBeWonAndWithWhatFirstMove) {
  const BoardAnswer win = Think(Board(kOneMoveFromWin), AnswerLimits());
  EXPECT_EQ(win.status, solver::SolveResult::Won);
  ASSERT_TRUE(win.first);
  EXPECT_EQ(*win.first, (solver::Move{1, 0, 0, 2}));
  const BoardAnswer dead = Think(Board(kNoMoveLeft), AnswerLimits());
  EXPECT_EQ(dead.status, solver::SolveResult::NoWin);
  EXPECT_FALSE(dead.first);
}

TEST(SolverWorker, HandsTheAnswerOutOnItsDueFrameAndNotBefore) {
  engine::Engine e;
  SolverWorker worker(e);
  const long question = worker.Ask(Board(kOneMoveFromWin));
  const long due = e.frameCount() + SolverWorker::kAnswerFrames;
  while (e.frameCount() < due) {
    EXPECT_FALSE(worker.Take()) << "frame " << e.frameCount();
    EXPECT_TRUE(worker.thinking());
    e.Step(kFrame);
  }
  const std::optional<BoardAnswer> answer = worker.Take();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->question, question);
  EXPECT_EQ(answer->status, solver::SolveResult::Won);
  EXPECT_FALSE(worker.thinking());
  EXPECT_FALSE(worker.Take()) << "each answer once";
}

TEST(SolverWorker, AQuestionAskedAgainDropsTheOldAnswer) {
  engine::Engine e;
  SolverWorker worker(e);
  worker.Ask(Board(kOneMoveFromWin));
  e.Step(kFrame);
  const long second = worker.Ask(Board(kNoMoveLeft));
  for (long i = 0; i < SolverWorker::kAnswerFrames; ++i) {
    EXPECT_FALSE(worker.Take());
    e.Step(kFrame);
  }
  const std::optional<BoardAnswer> answer = worker.Take();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->question, second);
  EXPECT_EQ(answer->status, solver::SolveResult::NoWin);
}

}  // namespace
}  // namespace assist

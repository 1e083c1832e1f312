// The worker thread owns nothing of the scene: it gets a copy of the board's model and gives
// back a move and a verdict, which the main thread applies.
#include "content/assist/solver_worker.h"

#include <atomic>
#include <stdexcept>

#include "platform/class_state.h"
#include "platform/engine.h"

namespace assist {

bool SolverWorker::waitWhenDue = true;
long SolverWorker::answerNodes = 60'000;

namespace {
[[maybe_unused]] const bool registered = engine::ClassState::Register([] {
  SolverWorker::waitWhenDue = true;
  SolverWorker::answerNodes = 60'000;
});
}  // namespace

solver::SolveLimits AnswerLimits() {
  solver::SolveLimits limits;
  limits.maxNodes = SolverWorker::answerNodes;
  return limits;
}

BoardAnswer Think(const solver::BoardState& board, const solver::SolveLimits& limits,
                  long question) {
  BoardAnswer answer;
  answer.question = question;
  if (solver::IsWon(board)) {
    answer.status = solver::SolveResult::Won;
    return answer;
  }
  const solver::SolveResult result = solver::Solve(board, limits);
  answer.status = result.status;
  answer.nodes = result.nodes;
  if (result.status == solver::SolveResult::Won && !result.moves.empty()) {
    answer.first = result.moves.front();
    answer.line = result.moves;
  }
  return answer;
}

struct SolverWorker::Shared {
  std::mutex mutex;
  std::condition_variable wake, done;
  // The question the worker should think about next; 0: none waiting.
  long asked = 0;
  solver::BoardState board;
  // The question the main thread still wants answered; a search for any other one stops.
  std::atomic<long> wanted{0};
  bool stopping = false;
  // The last answer the worker finished, and the one the queue has brought to the main thread.
  std::optional<BoardAnswer> finished, delivered;
};

SolverWorker::SolverWorker(engine::Engine& engine, solver::SolveLimits limits)
    : engine_(engine), limits_(std::move(limits)), shared_(std::make_shared<Shared>()) {
  thread_ = std::thread([this] { Run(); });
}

SolverWorker::~SolverWorker() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    shared_->wanted = 0;
  }
  shared_->wake.notify_all();
  thread_.join();
}

long SolverWorker::Ask(solver::BoardState board) {
  open_ = ++next_;
  dueFrame_ = engine_.frameCount() + kAnswerFrames;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->asked = open_;
    shared_->board = std::move(board);
    shared_->wanted = open_;
    shared_->delivered.reset();
  }
  shared_->wake.notify_all();
  return open_;
}

std::optional<BoardAnswer> SolverWorker::Take() {
  if (open_ == 0 || engine_.frameCount() < dueFrame_) return std::nullopt;
  std::unique_lock lock(shared_->mutex);
  std::optional<BoardAnswer> answer;
  if (shared_->delivered && shared_->delivered->question == open_) {
    answer = std::move(shared_->delivered);
  } else if (waitWhenDue) {
    shared_->done.wait(lock, [&] { return shared_->finished && shared_->finished->question == open_; });
    answer = std::move(shared_->finished);
  } else {
    return std::nullopt;
  }
  shared_->delivered.reset();
  open_ = 0;
  return answer;
}

void SolverWorker::Run() {
  Shared& s = *shared_;
  for (;;) {
    long question = 0;
    solver::BoardState board;
    {
      std::unique_lock lock(s.mutex);
      s.wake.wait(lock, [&] { return s.stopping || s.asked != 0; });
      if (s.stopping) return;
      question = s.asked;
      board = std::move(s.board);
      s.asked = 0;
    }
    solver::SolveLimits limits = limits_;
    limits.outOfTime = [&s, question] { return s.wanted.load() != question; };
    BoardAnswer answer;
    answer.question = question;
    try {
      answer = Think(board, limits, question);
    } catch (const std::invalid_argument&) {
      // A board the model cannot read is no board to judge: Unknown, so nothing is said.
    }
    if (s.wanted.load() != question) continue;  // asked again meanwhile, or stopping
    {
      std::lock_guard lock(s.mutex);
      s.finished = answer;  // for a due frame that waits
    }
    s.done.notify_all();
    std::weak_ptr<Shared> weak = shared_;
    // Moved, not copied, all the way: the main thread allocates nothing for an answer.
    engine_.Post([weak, answer = std::move(answer)]() mutable {
      const std::shared_ptr<Shared> shared = weak.lock();
      if (!shared) return;
      std::lock_guard lock(shared->mutex);
      if (shared->wanted.load() == answer.question) shared->delivered = std::move(answer);
    });
  }
}

}  // namespace assist

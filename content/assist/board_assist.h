// Help beside the board, off its paths unless the player asks: a hint that shows the first move
// of a winning line, a calm word when the board has no way out left, and taking back the last
// plain move. All three read the board at rest; the solver thinks about it off the main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "board/board_snapshot.h"
#include "content/assist/board_watch.h"
#include "content/assist/solver_worker.h"
#include "platform/operations.h"
#include "platform/ref.h"

namespace engine {
class CanvasGroup;
class Object;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace assist {

class BoardAssist : public engine::WithOperations<BoardAssist> {
 public:
  // How long a hint stays on the board when the player does not follow it, game seconds.
  static constexpr float kHintSeconds = 4;
  // Frames the board must have stood still before it counts as at rest.
  static constexpr int kRestFrames = 2;
  // A drop lands half a second after its release, and only then are its racks checked: until
  // the board has stood this long unchanged, a move may still be on its way.
  static constexpr double kLandingSeconds = 0.55;
  // The stored level (its number, from 1) whose free hint or free undo has been used.
  static constexpr const char* kFreeHintKey = "freeHintLevel";
  static constexpr const char* kFreeUndoKey = "freeUndoLevel";
  static constexpr float kDimAlpha = 0.42f;

  // Authored.
  engine::Ref<engine::Object> hintThinking;    // shown on the hint button while the search runs
  engine::Ref<engine::Object> hintAdSign;      // the hint button's "costs an advert" sign
  engine::Ref<engine::CanvasGroup> undoGroup;  // dimmed when there is nothing to take back
  engine::Ref<engine::Object> undoAdSign;
  engine::Ref<engine::Object> banner;          // "No way to win from here"
  engine::Ref<engine::Object> bannerShuffle, bannerRetry;
  engine::Ref<engine::Object> hintGlow;                // behind the hinted item
  engine::Ref<engine::SpriteRenderer> hintLift;        // the hinted item's picture, lifted
  std::vector<engine::Ref<engine::Object>> hintDots;   // the dotted arc to the slot
  // The search a board gets; tests shrink it.
  solver::SolveLimits limits = AnswerLimits();

  static std::span<const engine::Operation<BoardAssist>> Operations();
  void Hint();
  void Undo();
  void BannerShuffle();
  void BannerRetry();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // For tests and scripts.
  std::optional<solver::Move> shownHint() const;
  bool bannerShown() const;
  int bannersShown() const { return bannersShown_; }
  bool thinking() const { return worker_ && worker_->thinking(); }
  bool hintAsked() const { return hintWanted_; }
  bool canUndo() const { return lastMove_.has_value(); }
  // The board is at rest and its answer is in: what a script waits for before it looks.
  bool settled() const;

 private:
  struct ShownHint {
    solver::Move move;
    engine::Ref<GoodsItem> item;
    engine::Ref<RackSlot> target;
    double until = 0;  // game time
    std::uint64_t print = 0;
  };

  void WatchRest(LevelController& level);
  void Ask(LevelController& level);
  void TakeAnswer(LevelController& level);
  void OnAnswer(LevelController& level);
  void ShowHint(LevelController& level);
  void EndHint();
  void DrawHint(double now);
  void ShowBanner();
  void HideBanner();
  void DoUndo();
  void RefreshButtons();
  bool StillAtLastRest() const;
  bool FreeUsed(const char* key) const;
  void UseFree(const char* key) const;
  void AfterReward(void (BoardAssist::*then)());
  void HintReward();
  void UndoReward();

  std::unique_ptr<SolverWorker> worker_;
  KindMap kinds_;
  int restFrames_ = 0;
  bool atRest_ = false;
  std::optional<RestPicture> picture_;  // the board when it last stood still
  std::uint64_t picturePrint_ = 0;
  std::uint64_t restPrint_ = 0;  // the board's print at its last rest: still, and landed
  std::uint64_t seenPrint_ = 0;  // the board's print last frame
  double printSince_ = 0;        // game time it has stood so
  std::uint64_t askedPrint_ = 0;
  std::optional<BoardAnswer> answer_;
  // The last winning line found, from the board `lineModel_`.
  std::vector<solver::Move> line_;
  solver::BoardState lineModel_;
  std::uint64_t answerPrint_ = 0;
  bool hintWanted_ = false;
  int hintCredits_ = 0;  // hints paid by adverts, not yet shown
  std::optional<ShownHint> hint_;
  bool warned_ = false;   // the banner has spoken for this dead end
  bool deadEnd_ = false;  // proven; only a booster that changes the goods can end it
  int bannersShown_ = 0;
  std::optional<PlainMove> lastMove_;
  bool skipNextMove_ = false;  // the next rest follows an undo, not a move
};

}  // namespace assist

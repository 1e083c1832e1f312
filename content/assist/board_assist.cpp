// Every answer is about one rest of the board, named by its print: a move, a clear or a booster
// makes a new rest, a new question, and drops whatever the old answer said.
#include "content/assist/board_assist.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_manager.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "level_flow/game_controller.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/canvas_group.h"
#include "platform/present/sprite_renderer.h"
#include "progress/player_pref_controller.h"

namespace assist {
namespace {

using Prefs = PlayerPrefController;

constexpr float kLiftHeight = 0.14f;  // world units the hinted item's picture rises
constexpr float kLiftScale = 1.15f;   // and how much larger it is drawn, covering the item
constexpr float kLiftBob = 0.04f;
constexpr float kArcRise = 0.35f;  // of the distance, above the straight line
constexpr float kArcMinRise = 0.7f;

int LevelNumber() { return Prefs::CurrentLevel() + 1; }

void SetActive(engine::Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
void SetActive(const engine::Ref<engine::Object>& o, bool on) { SetActive(o.get(), on); }

engine::Vec3 ArcPoint(engine::Vec3 from, engine::Vec3 to, float t) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float rise = kArcRise * std::sqrt(dx * dx + dy * dy) + kArcMinRise;
  const engine::Vec3 control{(from.x + to.x) / 2, std::max(from.y, to.y) + rise, from.z};
  const float u = 1 - t;
  return {u * u * from.x + 2 * u * t * control.x + t * t * to.x,
          u * u * from.y + 2 * u * t * control.y + t * t * to.y, from.z};
}

}  // namespace

std::span<const engine::Operation<BoardAssist>> BoardAssist::Operations() {
  static constexpr engine::Operation<BoardAssist> table[] = {
      {"Hint", &BoardAssist::Hint},
      {"Undo", &BoardAssist::Undo},
      {"BannerShuffle", &BoardAssist::BannerShuffle},
      {"BannerRetry", &BoardAssist::BannerRetry},
  };
  return table;
}

void BoardAssist::Start() {
  worker_ = std::make_unique<SolverWorker>(engine(), limits);
  EndHint();
  HideBanner();
}

void BoardAssist::OnDestroy() { worker_.reset(); }

std::optional<solver::Move> BoardAssist::shownHint() const {
  if (!hint_) return std::nullopt;
  return hint_->move;
}

bool BoardAssist::bannerShown() const {
  const engine::Object* b = banner.get();
  return b && b->activeSelf();
}

bool BoardAssist::settled() const {
  return atRest_ && !thinking() && answer_ && answerPrint_ == restPrint_;
}

// ---------------------------------------------------------------- each frame

void BoardAssist::Update() {
  LevelController* level = LevelController::Instance.get();
  if (!level || !worker_) return;
  TakeAnswer(*level);
  WatchRest(*level);
  // A hint asked for while the board moved, or while its answer was on the way.
  if (hintWanted_ && settled()) OnAnswer(*level);
  if (hint_) DrawHint(engine().time());
  RefreshButtons();
}

void BoardAssist::WatchRest(LevelController& level) {
  if (level.winStarted()) {
    atRest_ = false;
    lastMove_.reset();
    EndHint();
    HideBanner();
    return;
  }
  // A find-match takes goods off the board and a reshuffle deals again: the two ways, besides
  // moves, that the board changes, and the only ways out of a dead end.
  if (level.reshuffling() || level.findingMatch) deadEnd_ = false;
  const std::uint64_t print = BoardPrint(level);
  if (hint_ && print != hint_->print) EndHint();
  if (print != seenPrint_) {
    seenPrint_ = print;
    printSince_ = engine().time();
  }
  if (!BoardAtRest(engine(), level, true)) {
    restFrames_ = 0;
    atRest_ = false;
    return;
  }
  if (++restFrames_ < kRestFrames) return;
  // Every still board is pictured, also one whose drop has not landed yet: a quick player's next
  // move may come before that, and the move that led here must still be told from the rest.
  if (!picture_ || print != picturePrint_) {
    RestPicture now = TakePicture(level);
    if (picture_) lastMove_ = skipNextMove_ ? std::nullopt : FindPlainMove(*picture_, now);
    skipNextMove_ = false;
    picture_ = std::move(now);
    picturePrint_ = print;
  }
  atRest_ = engine().time() - printSince_ >= kLandingSeconds;
  if (!atRest_ || print == restPrint_) return;
  // A new rest: the board moved on since the last one.
  if (restPrint_ != 0) HideBanner();
  restPrint_ = print;
  Ask(level);
}

void BoardAssist::Ask(LevelController& level) {
  askedPrint_ = restPrint_;
  solver::BoardState model = ReadBoard(level, kinds_);
  // The board the last winning line leads to next: the rest of that line still wins from it, so
  // it answers at once, with no search.
  if (!line_.empty() && solver::IsLegal(lineModel_, line_.front()) &&
      solver::Apply(lineModel_, line_.front()) == model) {
    line_.erase(line_.begin());
    lineModel_ = std::move(model);
    BoardAnswer answer;
    answer.status = solver::SolveResult::Won;
    if (!line_.empty()) answer.first = line_.front();
    answer_ = std::move(answer);
    answerPrint_ = restPrint_;
    OnAnswer(level);
    return;
  }
  line_.clear();
  // No move leads out of a dead end: every board it reaches has no win either.
  if (deadEnd_) {
    BoardAnswer answer;
    answer.status = solver::SolveResult::NoWin;
    answer_ = std::move(answer);
    answerPrint_ = restPrint_;
    OnAnswer(level);
    return;
  }
  lineModel_ = model;
  worker_->Ask(std::move(model));
}

void BoardAssist::TakeAnswer(LevelController& level) {
  std::optional<BoardAnswer> answer = worker_->Take();
  if (!answer) return;
  answer_ = std::move(answer);
  answerPrint_ = askedPrint_;
  if (answer_->status == solver::SolveResult::Won) line_ = answer_->line;
  OnAnswer(level);
}

void BoardAssist::OnAnswer(LevelController& level) {
  if (!answer_ || answerPrint_ != BoardPrint(level)) return;
  switch (answer_->status) {
    case solver::SolveResult::NoWin:
      deadEnd_ = true;
      hintWanted_ = false;
      if (!warned_) ShowBanner();
      break;
    case solver::SolveResult::Won:
      warned_ = false;  // a live board again (a shuffle dealt a way out)
      if (hintWanted_) ShowHint(level);
      break;
    case solver::SolveResult::Unknown:
      // Too hard to settle in the bound: no word of a dead end, and no hint is charged.
      if (hintWanted_) engine::Log::Info("Hint: no line found in time");
      hintWanted_ = false;
      break;
  }
}

// ---------------------------------------------------------------- the hint

void BoardAssist::Hint() {
  LevelController* level = LevelController::Instance.get();
  if (!level || level->winStarted() || hintWanted_ || hint_) return;
  if (hintCredits_ == 0 && FreeUsed(kFreeHintKey)) {
    AfterReward(&BoardAssist::HintReward);
    return;
  }
  hintWanted_ = true;
  if (settled()) OnAnswer(*level);
}

void BoardAssist::HintReward() {
  ++hintCredits_;
  Hint();
}

void BoardAssist::ShowHint(LevelController& level) {
  hintWanted_ = false;
  if (!answer_ || !answer_->first) return;
  const solver::Move m = *answer_->first;
  RackSlot* from = FrontSlot(level, m.fromRack, m.fromSlot);
  RackSlot* to = FrontSlot(level, m.toRack, m.toSlot);
  GoodsItem* item = from ? from->item.get() : nullptr;
  if (!item || !to) return;
  if (hintCredits_ > 0)
    --hintCredits_;
  else
    UseFree(kFreeHintKey);
  hint_ = ShownHint{m, item, to, engine().time() + kHintSeconds, BoardPrint(level)};
  engine::Log::Info("Hint: " + solver::ToString(m));
  if (engine::SpriteRenderer* lift = hintLift.get()) {
    const engine::SpriteRenderer* own = item->rootSprite();
    lift->sprite = own ? own->sprite : nullptr;
    const engine::Vec2 size = own ? own->size : engine::Vec2{1, 1};
    lift->size = {size.x * kLiftScale, size.y * kLiftScale};
  }
  DrawHint(engine().time());
}

void BoardAssist::EndHint() {
  hint_.reset();
  SetActive(hintGlow, false);
  if (engine::SpriteRenderer* lift = hintLift.get()) SetActive(&lift->object(), false);
  for (const auto& dot : hintDots) SetActive(dot, false);
}

void BoardAssist::DrawHint(double now) {
  const GoodsItem* item = hint_->item.get();
  const RackSlot* target = hint_->target.get();
  if (!item || !target || now >= hint_->until) {
    EndHint();
    return;
  }
  const engine::Vec3 at = item->object().WorldPosition();
  const engine::Vec3 slot = target->object().WorldPosition();
  if (engine::Object* glow = hintGlow.get()) {
    SetActive(hintGlow, true);
    glow->SetWorldPosition(at);
  }
  if (engine::SpriteRenderer* lift = hintLift.get()) {
    engine::Object& o = lift->object();
    if (!o.activeSelf()) o.SetActive(true);
    const float bob = kLiftBob * float(std::sin(now * 6.0));
    o.SetWorldPosition({at.x, at.y + kLiftHeight + bob, at.z});
  }
  // The dots march along the arc towards the slot.
  const std::size_t n = hintDots.size();
  const float phase = float(std::fmod(now * 0.8, 1.0));
  for (std::size_t i = 0; i < n; ++i) {
    engine::Object* dot = hintDots[i].get();
    if (!dot) continue;
    SetActive(hintDots[i], true);
    const float t = std::min(1.0f, (float(i) + phase) / float(n - 1));
    dot->SetWorldPosition(ArcPoint({at.x, at.y + kLiftHeight, at.z}, slot, t));
  }
}

// ---------------------------------------------------------------- the dead end

void BoardAssist::ShowBanner() {
  warned_ = true;
  ++bannersShown_;
  engine::Log::Info("No way to win from here");
  const GameController* game = GameController::instance.get();
  bool shuffle = Prefs::ShufflePower() > 0;
  if (game && game->boosterBtn.size() > 1) {
    const engine::CanvasGroup* button = game->boosterBtn[1].get();
    shuffle = shuffle && button && button->interactable;
  }
  SetActive(bannerShuffle, shuffle);
  SetActive(bannerRetry, !shuffle);
  SetActive(banner, true);
}

void BoardAssist::HideBanner() { SetActive(banner, false); }

void BoardAssist::BannerShuffle() {
  HideBanner();
  if (GameController* game = GameController::instance.get()) game->ShuffleGoods();
}

void BoardAssist::BannerRetry() {
  HideBanner();
  if (GameController* game = GameController::instance.get()) game->Retry();
}

// ---------------------------------------------------------------- undo

// The board still stands as at its last rest: the press on the button itself holds the pointer,
// so the rest test proper cannot be asked.
bool BoardAssist::StillAtLastRest() const {
  const LevelController* level = LevelController::Instance.get();
  return level && picture_ && !level->winStarted() && !level->reshuffling() &&
         !level->findingMatch && BoardPrint(*level) == restPrint_ && restPrint_ == picturePrint_;
}

void BoardAssist::Undo() {
  if (!lastMove_ || !StillAtLastRest()) return;
  if (FreeUsed(kFreeUndoKey)) {
    AfterReward(&BoardAssist::UndoReward);
    return;
  }
  UseFree(kFreeUndoKey);
  DoUndo();
}

void BoardAssist::UndoReward() {
  if (lastMove_ && StillAtLastRest()) DoUndo();
}

void BoardAssist::DoUndo() {
  const PlainMove move = *lastMove_;
  lastMove_.reset();
  GoodsItem* item = move.item.get();
  RackSlot* from = move.from.get();
  RackSlot* to = move.to.get();
  if (!item || !from || !to || item->slot.get() != to || from->isFilled) return;
  // Back as it stood: no landing, so no rack check runs that the move itself did not cause.
  item->ReturnToSlot(*from);
  item->previousSlot = move.previousSlot;
  from->SetColliderEnabled(move.fromColliderOn);
  to->SetColliderEnabled(move.toColliderOn);
  skipNextMove_ = true;
  EndHint();
  engine::Log::Info("Undo: " + from->object().name());
}

// ---------------------------------------------------------------- buttons and economy

void BoardAssist::RefreshButtons() {
  SetActive(hintThinking, hintWanted_);
  SetActive(hintAdSign, hintCredits_ == 0 && FreeUsed(kFreeHintKey));
  SetActive(undoAdSign, FreeUsed(kFreeUndoKey));
  if (engine::CanvasGroup* undo = undoGroup.get()) {
    const bool can = lastMove_ && StillAtLastRest();
    undo->interactable = can;
    undo->alpha = can ? 1 : kDimAlpha;
  }
}

bool BoardAssist::FreeUsed(const char* key) const {
  return Prefs::Store().GetInt(key) == LevelNumber();
}

void BoardAssist::UseFree(const char* key) const { Prefs::Store().SetInt(key, LevelNumber()); }

void BoardAssist::AfterReward(void (BoardAssist::*then)()) {
  if (AdsManager* ads = AdsManager::instance.get())
    ads->ShowRewardedAd(AdsManager::RewardedCallBack(*this, then));
}

}  // namespace assist

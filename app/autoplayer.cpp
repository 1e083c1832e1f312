// Playing the solver's moves through the pointer, one frame per pointer event.
#include "app/autoplayer.h"

#include <ostream>

#include "app/game_session.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/rect_transform.h"
#include "progress/player_pref_controller.h"
#include "screens/load_scene_manager.h"
#include "screens/load_scene_utility.h"
#include "screens/loading_screen_controller.h"

namespace app {
namespace {

// A drop lands this long after its release (the slot move), a clear slides for 0.3 s after.
constexpr double kLandingSeconds = 0.5;

constexpr const char* kNextButton = "NextButton";
// The menu's play button, and the level panel's, which it opens from the third level on.
constexpr const char* kMenuPlayButton = "PlayButton";
constexpr const char* kPanelPlayButton = "LevelPlayButton";
// Between two presses on the menu: a press starts a wait of 1 s or a popup's opening.
constexpr double kMenuPressGap = 1.5;

const char* StatusName(solver::SolveResult::Status status) {
  return status == solver::SolveResult::NoWin ? "the board cannot be won"
                                              : "the search ran out of its budget";
}

}  // namespace

Autoplayer::Autoplayer(GameSession& session, std::ostream& out, solver::SolveLimits limits,
                       std::function<double()> seconds)
    : session_(session), out_(out), limits_(std::move(limits)), seconds_(std::move(seconds)) {}

void Autoplayer::Reset(LevelController* level) {
  level_ = level;
  kinds_ = {};
  plan_.clear();
  next_ = 0;
  predicted_.reset();
  pending_.clear();
  restFrames_ = 0;
  moves_ = 0;
  surprises_ = 0;
  stuck_ = false;
  if (wonThis_ && level) ++advances_;
  wonThis_ = false;
  pressedNext_ = false;
}

void Autoplayer::BeforeFrame() {
  LevelController* level = LevelController::Instance.get();
  if (level != level_.get()) Reset(level);
  if (!pending_.empty()) {
    Feed(pending_.front());
    pending_.pop_front();
    return;
  }
  if (CloseAdvert()) return;
  if (!level) {
    PressMenuPlay();
    return;
  }
  if (level->winStarted()) {
    if (!wonThis_) {
      wonThis_ = true;
      ++wins_;
      // The caption's number: the stored level plus one, until the payout raises it.
      lastWonLevel_ = PlayerPrefController::CurrentLevel() + 1;
      out_ << "Level " << lastWonLevel_ << " won by autoplay in " << moves_ << " moves"
           << std::endl;
    }
    PressNextLevel();
    return;
  }
  if (stuck_ || !AtRest(*level)) return;
  PlanNextMove(*level);
}

void Autoplayer::PressNextLevel() {
  if (!pressedNext_) pressedNext_ = PressButton(kNextButton);
}

// Once the button named `name` shows at full size: a press and a release at its centre, a
// frame each. False when it is not on screen, or its popup is still opening.
bool Autoplayer::PressButton(const char* name) {
  const engine::Button* b =
      engine::FindButton(session_.engine(), name, engine::ButtonLookup::Interactable);
  const auto* rect = b ? b->object().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return false;
  if (rect->ScreenRect().w < rect->size.x * 0.99f) return false;  // still popping open
  const engine::Vec2 centre = *engine::ScreenCentre(b->object());
  Feed({PointerStep::Kind::Down, centre});
  pending_.push_back({PointerStep::Kind::Up, centre});
  return true;
}

// The menu, once the loading screen has gone: the level panel's play button if it is open,
// else the menu's own.
void Autoplayer::PressMenuPlay() {
  engine::Engine& engine = session_.engine();
  if (engine.activeSceneName() != LoadSceneUtility::MainMenu) return;
  const LoadSceneManager* loader = LoadSceneManager::Instance.get();
  const LoadingScreenController* screen = loader ? loader->loadingScreenController.get() : nullptr;
  if (screen && screen->object().ActiveInHierarchy()) return;
  if (engine.time() < menuPressAfter_) return;
  if (PressButton(kPanelPlayButton) || PressButton(kMenuPlayButton))
    menuPressAfter_ = engine.time() + kMenuPressGap;
}

// A full-screen advert covers the game: watched to its end (a rewarded one until it has paid),
// then closed by its button.
bool Autoplayer::CloseAdvert() {
  if (!session_.engine().covered()) return false;
  auto& network = session_.engine().Get<engine::ads::SimulatedAdNetwork>();
  const bool watching = network.fullScreenShowing() &&
                        (network.showingSeconds() + 1e-5 < network.settings().watchSeconds ||
                         !network.showingPaidOrUnpaying());
  if (watching) return true;
  const engine::Vec2 at = network.CloseButtonCentre();
  Feed({PointerStep::Kind::Down, at});
  pending_.push_back({PointerStep::Kind::Up, at});
  return true;
}

bool Autoplayer::AtRest(LevelController& level) {
  if (session_.engine().time() < restAfter_ || !BoardAtRest(session_.engine(), level)) {
    restFrames_ = 0;
    return false;
  }
  return ++restFrames_ > kRestFrames;
}

void Autoplayer::PlanNextMove(LevelController& level) {
  const solver::BoardState state = ReadBoard(level, kinds_);
  if (solver::IsWon(state)) return;
  if (predicted_ && state != *predicted_) {
    out_ << "autoplay: after move " << moves_ << " the board is not what the solver foresaw;"
         << " solving again from the board" << std::endl;
    plan_.clear();
    // Moves that keep missing (goods the pointer cannot reach) would loop for ever.
    if (++surprises_ > kMaxSurprises) {
      out_ << "autoplay: the moves keep missing; giving up on this board" << std::endl;
      stuck_ = true;
      return;
    }
  } else if (predicted_) {
    surprises_ = 0;
  }
  if (next_ >= plan_.size() && !Solve(state)) return;
  const solver::Move move = plan_[next_++];
  predicted_ = solver::Apply(state, move);

  const RackSlot* from = FrontSlot(level, move.fromRack, move.fromSlot);
  const RackSlot* to = FrontSlot(level, move.toRack, move.toSlot);
  const GoodsItem* goods = from ? from->item.get() : nullptr;
  if (!goods || !to) {  // the model and the board disagree on what is there: look again
    predicted_.reset();
    plan_.clear();
    return;
  }
  engine::Engine& engine = session_.engine();
  // Pressed off its centre, the item keeps its grip point: the release is offset the same way.
  const engine::Vec2 a = PressPointOf(engine, *goods);
  const engine::Vec2 b = ReleasePointFor(engine, *goods, a, *to);
  pending_.push_back({PointerStep::Kind::Down, a});
  for (int i = 1; i <= kDragSteps; ++i) {
    const float t = float(i) / float(kDragSteps);
    pending_.push_back({PointerStep::Kind::Move, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}});
  }
  pending_.push_back({PointerStep::Kind::Up, b});
  ++moves_;
  Feed(pending_.front());
  pending_.pop_front();
}

bool Autoplayer::Solve(const solver::BoardState& state) {
  plan_.clear();
  next_ = 0;
  solver::SolveLimits limits = limits_;
  if (seconds_) {
    const double until = seconds_() + kSolveSeconds;
    limits.outOfTime = [this, until] { return seconds_() > until; };
  }
  solver::SolveResult result = solver::Solve(state, limits);
  // A hard deal can use up the shortest search's budget before any win: any win will do then.
  if (result.status == solver::SolveResult::Unknown && limits.shortest) {
    limits.shortest = false;
    limits.maxNodes = limits_.maxNodes * kWideSearchFactor;
    result = solver::Solve(state, limits);
  }
  if (result.status != solver::SolveResult::Won || result.moves.empty()) {
    out_ << "autoplay: no win found after " << moves_ << " moves: " << StatusName(result.status)
         << " (" << result.nodes << " states searched)" << std::endl;
    stuck_ = true;
    return false;
  }
  plan_ = result.moves;
  return true;
}

void Autoplayer::Feed(const PointerStep& step) {
  switch (step.kind) {
    case PointerStep::Kind::Down:
      session_.PointerDown(step.at);
      break;
    case PointerStep::Kind::Move:
      session_.PointerMove(step.at);
      break;
    case PointerStep::Kind::Up:
      session_.PointerUp(step.at);
      restAfter_ = session_.engine().time() + kLandingSeconds;
      restFrames_ = 0;
      break;
  }
}

}  // namespace app

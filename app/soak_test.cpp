// Random pointer input over every shipped level: after every frame each goods item on the board
// is in exactly one slot, in the hand or flying, and no slot holds two; then the run's recording,
// written out and read back, replays to the same final dump.
//
// SOAK_EVENTS sets the pointer events per level (default 150), SOAK_SEEDS the seeds per level
// (default 1); CI runs a long soak under the sanitizers with both raised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_runner.h"
#include "app/game_session.h"
#include "app/live_board.h"
#include "app/replay_file.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/assist/solver_worker.h"
#include "content/scenes/game_scenes.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/present/button.h"
#include "platform/present/button_lookup.h"
#include "platform/present/rect_transform.h"
#include "platform/random.h"
#include "platform/testing/log_capture.h"
#include "progress/player_pref_controller.h"

namespace app {
namespace {

long Setting(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  return *end == '\0' && value > 0 ? value : fallback;
}

// What is wrong with the board right now; empty when every goods item is where it may be.
std::string BoardProblem() {
  const LevelController* level = LevelController::Instance.get();
  if (!level) return {};
  std::map<const GoodsItem*, std::string> placed;
  for (std::size_t r = 0; r < level->rackControllers.size(); ++r) {
    const RackController* rack = level->rackControllers[r].get();
    if (!rack) continue;
    for (const auto* row : {&rack->slots, &rack->slotsBack}) {
      for (std::size_t i = 0; i < row->size(); ++i) {
        const RackSlot* slot = (*row)[i].get();
        const GoodsItem* g = slot ? slot->item.get() : nullptr;
        if (!g) continue;
        const std::string where = "rack " + std::to_string(r) +
                                  (row == &rack->slots ? " front " : " back ") + std::to_string(i);
        if (!placed.emplace(g, where).second)
          return "one goods item (value " + std::to_string(g->value) + ") is in " + placed[g] +
                 " and in " + where;
        if (g->slot.get() != slot)
          return "the goods item in " + where + " takes itself to be in another slot";
      }
    }
  }
  std::map<int, int> kinds;
  bool leaving = false;
  for (const auto& ref : level->goodsItems) {
    const GoodsItem* g = ref.get();
    if (!g) continue;  // cleared
    ++kinds[g->value];
    leaving = leaving || g->hold() == GoodsItem::Hold::Leaving;
    if (!g->object().ActiveInHierarchy() || placed.count(g)) continue;  // queued, or in a slot
    if (g->isDragging || g->held()) continue;  // in the hand, or flying out or round
    const RackSlot* own = g->slot.get();
    if (own && own->item.get() != g)
      return "a goods item (value " + std::to_string(g->value) +
             ") flies to a slot that holds another";
    if (!own)
      return "a goods item (value " + std::to_string(g->value) +
             ") is in no slot, not in the hand and not flying";
  }
  // Goods come and go in threes; mid-clear a triple is still counted whole.
  if (!leaving)
    for (auto [value, count] : kinds)
      if (count % 3 != 0)
        return std::to_string(count) + " goods of value " + std::to_string(value) + " are left";
  return {};
}

// Points worth pressing: the front slots and the buttons on screen, and anywhere at all.
engine::Vec2 RandomPoint(engine::Engine& engine, std::mt19937_64& rng) {
  auto uniform = [&](float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
  };
  const int pick = int(rng() % 100);
  const LevelController* level = LevelController::Instance.get();
  if (pick < 60 && level && !level->frontSlots.empty()) {
    const RackSlot* slot = level->frontSlots[rng() % level->frontSlots.size()].get();
    if (slot) {
      const engine::Vec2 at = ScreenOf(engine, slot->object());
      return {at.x + uniform(-40, 40), at.y + uniform(-40, 40)};
    }
  }
  if (pick < 75) {
    std::vector<engine::Button*> buttons;
    engine.FindObjectsOfType(buttons);
    if (!buttons.empty()) {
      if (auto at = engine::ScreenCentre(buttons[rng() % buttons.size()]->object())) return *at;
    }
  }
  return {uniform(0, 1080), uniform(0, 1920)};
}

struct SoakRun {
  Recording recording;
  std::string finalDump;
  std::string problem;     // the first broken rule, with the frame it broke in
  long draggedFrames = 0;  // frames with an item in the hand: the input reached the goods
  bool cleared = false;    // some goods were cleared: the input played the game
};

// A fresh game on `level`, the way the app starts one: seeded, a new store, the scene loaded.
struct FreshGame {
  FreshGame(int level, std::uint64_t seed) {
    PlayerPrefController::SetStore(std::make_unique<engine::MemoryPrefStore>());
    PlayerPrefController::CurrentLevel(level - 1);
    engine::Random::Seed(seed);
    content::AddGameScenes(engine);
    engine.LoadScene(content::kGameplayScene);
  }
  engine::Engine engine;
  GameSession session{engine};
};

// After every frame: the board's rules, and what the input has reached so far.
void Check(SoakRun& run, const GameSession& session) {
  if (std::string p = BoardProblem(); !p.empty() && run.problem.empty())
    run.problem = "frame " + std::to_string(session.frame()) + ": " + p;
  if (const LevelController* board = LevelController::Instance.get()) {
    // Clearing takes goods off the board's list.
    run.cleared = run.cleared || int(board->goodsItems.size()) < board->totalItemsCount;
    for (const auto& g : board->goodsItems)
      if (g && g->isDragging) ++run.draggedFrames;
  }
}

// The pointer's path for dragging a random front item onto a random free front slot: press,
// two moves, release; empty when there is no such pair.
std::vector<engine::Vec2> PurposefulDrag(engine::Engine& engine, std::mt19937_64& rng) {
  const LevelController* level = LevelController::Instance.get();
  if (!level || level->frontSlots.empty()) return {};
  std::vector<const RackSlot*> full, free;
  for (const auto& ref : level->frontSlots) {
    const RackSlot* slot = ref.get();
    if (slot) (slot->item ? full : free).push_back(slot);
  }
  if (full.empty() || free.empty()) return {};
  const RackSlot* from = full[rng() % full.size()];
  const RackSlot* to = free[rng() % free.size()];
  const engine::Vec2 grip = PressPointOf(engine, *from->item);
  const engine::Vec2 centre = ScreenOf(engine, from->item->object());
  const engine::Vec2 slot = ScreenOf(engine, to->object());
  const engine::Vec2 end{slot.x + grip.x - centre.x, slot.y + grip.y - centre.y};
  return {grip, {(grip.x + end.x) / 2, (grip.y + end.y) / 2}, end, end};
}

SoakRun Soak(int level, std::uint64_t seed, long events) {
  SoakRun run;
  FreshGame game(level, seed);
  GameSession& session = game.session;
  std::mt19937_64 rng(seed * 7919 + std::uint64_t(level));
  bool held = false;
  for (long e = 0; e < events && run.problem.empty(); ++e) {
    // A third of the time a real move: an item dragged by its grip onto another front slot, so
    // rows fill and clear as in play.
    if (rng() % 3 == 0 && !held) {
      std::vector<engine::Vec2> path = PurposefulDrag(game.engine, rng);
      for (std::size_t i = 0; i < path.size() && run.problem.empty(); ++i) {
        if (i == 0)
          session.PointerDown(path[i]);
        else if (i + 1 == path.size())
          session.PointerUp(path[i]);
        else
          session.PointerMove(path[i]);
        session.Step(1.0f / 60);
        Check(run, session);
      }
      // Mostly let it land (half a second) and any clear finish; sometimes not.
      const int settle = rng() % 4 == 0 ? int(rng() % 30) : 45;
      for (int f = 0; f < settle && run.problem.empty(); ++f) {
        session.Step(1.0f / 60);
        Check(run, session);
      }
      continue;
    }
    // Now and then two events share a frame: a click shorter than a frame, a second press.
    const int together = rng() % 10 == 0 ? 2 : 1;
    for (int k = 0; k < together; ++k) {
      const engine::Vec2 at = RandomPoint(game.engine, rng);
      const int roll = int(rng() % 100);
      if (held ? roll < 50 : roll < 25) {
        session.PointerMove(at);
      } else if (held ? roll < 85 : roll < 40) {
        session.PointerUp(at);
        held = false;
      } else {
        session.PointerDown(at);
        held = true;
      }
    }
    const int roll = int(rng() % 100);
    const int frames = roll < 70   ? 1 + int(rng() % 3)
                       : roll < 95 ? 4 + int(rng() % 27)
                                   : 31 + int(rng() % 90);
    // A few odd frame lengths, as a window run records them.
    const float length =
        rng() % 20 == 0 ? std::uniform_real_distribution<float>(0.005f, 0.1f)(rng) : 1.0f / 60;
    for (int f = 0; f < frames && run.problem.empty(); ++f) {
      session.Step(length);
      Check(run, session);
      Check(run, session);
    }
  }
  run.recording = session.recording();
  run.recording.seed = seed;
  run.recording.level = level;
  run.finalDump = session.Dump();
  return run;
}

std::string Replay(const Recording& recorded) {
  std::ostringstream text;
  WriteRecording(recorded, text);
  const RecordingParse parsed = ParseRecording("soak.txt", text.str());
  if (!parsed.ok()) return parsed.error;
  FreshGame game(parsed.recording.level, parsed.recording.seed);
  RunReplay(game.session, parsed.recording);
  return game.session.Dump();
}

TEST(SoakTest, RandomInputOnEveryLevelKeepsEveryGoodsItemInPlaceAndReplaysExactly) {
  engine::LogCapture log;
  // The board help still answers after every landed move, but from a small search: this run
  // checks where the goods are and that it replays, not what the help finds.
  assist::SolverWorker::answerNodes = 2'000;
  const long events = Setting("SOAK_EVENTS", 150);
  const long seeds = Setting("SOAK_SEEDS", 1);
  long draggedFrames = 0, levelsCleared = 0;
  for (int level = 1; level <= content::LevelCount(); ++level) {
    for (long seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      const SoakRun run = Soak(level, std::uint64_t(seed), events);
      EXPECT_EQ(run.problem, "");
      draggedFrames += run.draggedFrames;
      levelsCleared += run.cleared ? 1 : 0;
      EXPECT_EQ(Replay(run.recording), run.finalDump);
    }
  }
  // Input that never reached a goods item would pass every check above.
  EXPECT_GT(draggedFrames, 0);
  EXPECT_GT(levelsCleared, 0);
  std::cout << "soak: " << events << " events on each of " << content::LevelCount() << " levels, "
            << seeds << " seed(s) each; goods in the hand in " << draggedFrames
            << " frames; goods cleared on " << levelsCleared << " runs\n";
  PlayerPrefController::SetStore(nullptr);
}

}  // namespace
}  // namespace app

// Dealing a level on a headless engine with the board's own code.
#include "tools/level_deal.h"

#include <vector>

#include "board/board_host.h"
#include "board/board_snapshot.h"
#include "board/goods_item.h"
#include "board/level_builder.h"
#include "board/level_controller.h"
#include "platform/engine.h"
#include "platform/headless/headless_loop.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/sprite_renderer.h"
#include "platform/random.h"

namespace {

// The game controller's part in a deal: the prototypes. Nothing is played, so nothing is asked.
class DealHost : public BoardHost {
 public:
  void StartTimer() override {}
  void RandomizeWordAndAnimation() override {}
  // The co_return makes this a coroutine that finishes without waiting for anything.
  engine::Routine WinWait() override { co_return; }
};

// Makes an inactive goods object under the controller and registers it with the host. Values are
// handed out from 0 in creation order.
void AddPrototype(engine::Engine& e, engine::Object& parent, DealHost& host, int value) {
  engine::Object& o = e.CreateObject("Goods " + std::to_string(value), &parent);
  o.SetActive(false);
  o.AddComponent<engine::SpriteRenderer>().size = {0.8f, 0.8f};
  o.AddComponent<engine::BoxCollider2D>().size = {0.8f, 0.8f};
  auto& goods = o.AddComponent<GoodsItem>();
  goods.value = value;
  host.goodsItems.emplace_back(goods);
}

// Keeps the board's error lines for the caller and lets nothing through to the console.
class ErrorTap {
 public:
  // The sink captures `this`, so the tap must stay where it was built, hence no copies. Several
  // errors are joined: "a" and "b" become "a; b".
  ErrorTap()
      : previous_(engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
          if (level == engine::LogLevel::Error) {
            if (!errors_.empty()) errors_ += "; ";
            errors_ += line;
          }
        })) {}
  ~ErrorTap() { engine::Log::SetSink(previous_); }
  ErrorTap(const ErrorTap&) = delete;
  ErrorTap& operator=(const ErrorTap&) = delete;
  const std::string& errors() const { return errors_; }

 private:
  // Declared before previous_ so that the string exists by the time the constructor installs the
  // sink that writes to it.
  std::string errors_;
  engine::Log::Sink previous_;
};

}  // namespace

LevelDeal DealLevel(const LevelDesc& desc, int kinds, std::uint64_t seed) {
  // Built before the engine and so destroyed after it, which keeps log lines from the engine's
  // teardown off the console too.
  ErrorTap tap;
  LevelDeal deal;
  // The generator is shared by the whole process, so it is seeded right before the build. Random
  // draws added between here and the deal would change the board a seed gives.
  engine::Random::Seed(seed);
  engine::Engine e;
  e.BuildScene("LevelCheck", [&](engine::Engine& engine) {
    engine::Object& controller = engine.CreateObject("GameController");
    auto& host = controller.AddComponent<DealHost>();
    host.itemRandomize = true;
    for (int value = 0; value < kinds; ++value) AddPrototype(engine, controller, host, value);
    engine::Object& level = BuildLevelObject(engine, desc, "Level");
    // The level gets its host before it is activated.
    level.GetComponent<LevelController>()->gameController = &host;
    level.SetActive(true);
  });
  engine::HeadlessLoop(e).StepFrame();  // the racks start
  const LevelController* level = LevelController::Instance.get();
  if (level) deal.redeals = level->redeals();
  // A logged error fails the deal even when a level exists. The re-deal count is already stored by
  // then, so a failed deal can carry it too.
  if (!tap.errors().empty() || !level) {
    deal.error = tap.errors().empty() ? "the level did not build" : tap.errors();
    return deal;
  }
  KindMap kindMap;
  deal.board = ReadBoard(*level, kindMap);
  return deal;
}

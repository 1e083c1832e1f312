// The gameplay scene in a real window: a press, drag and release made of the window system's own
// mouse events moves a goods item into another rack's slot. Set DEMO_SHOT_DIR to keep screenshots
// of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/live_board.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "content/scenes/game_scenes.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/renderer.h"
#include "platform/random.h"
#include "platform/sdl/window_backend.h"
#include "platform/sdl/window_events.h"
#include "progress/testing/fresh_progress.h"
#include "solver/board_state.h"

namespace app {
namespace {

TEST(GameWindowTest, AMouseDragInTheWindowMovesAGoodsItemIntoAnotherSlot) {
  engine::Random::Seed(21);
  engine::Engine engine;
  std::string why;
  auto window = engine::WindowBackend::Open(engine, engine::WindowSettings{}, why);
  ASSERT_NE(window, nullptr) << why;
  engine::Renderer& renderer = engine.Get<engine::Renderer>();
  renderer.SetBackend(window.get());
  FreshProgress();
  content::AddGameScenes(engine);
  engine.LoadScene(content::kGameplayScene);
  auto frame = [&] {
    window->PumpEvents();
    engine.Step(1.0f / 60);
  };
  for (int i = 0; i < 60; ++i) frame();  // the deal drops in
  const char* dir = std::getenv("DEMO_SHOT_DIR");
  auto shot = [&](const char* name) {
    if (dir) {
      EXPECT_TRUE(window->SaveScreenshot(renderer.drawList(), std::string(dir) + "/" + name));
    }
  };
  shot("game_window_before.png");

  // A move that clears nothing, so the item stays where it lands.
  const LevelController& level = *LevelController::Instance;
  KindMap kinds;
  const solver::BoardState board = ReadBoard(level, kinds);
  solver::Move move;
  bool found = false;
  for (const solver::Move& m : solver::LegalMoves(board)) {
    const solver::BoardState after = solver::Apply(board, m);
    if (m.fromRack != m.toRack && after.racks[m.toRack].front[m.toSlot] != solver::kEmpty) {
      move = m;
      found = true;
      break;
    }
  }
  ASSERT_TRUE(found);
  const GoodsItem* goods = FrontSlot(level, move.fromRack, move.fromSlot)->item.get();
  const RackSlot* target = FrontSlot(level, move.toRack, move.toSlot);
  const engine::Vec2 from = PressPointOf(engine, *goods),
                     centre = ScreenOf(engine, goods->object());
  const engine::Vec2 slot = ScreenOf(engine, target->object());
  const engine::Vec2 to{slot.x + from.x - centre.x, slot.y + from.y - centre.y};

  // The pointer rests on the item first, so nothing the window system still has to say about
  // where its pointer was arrives in the middle of the drag.
  auto at = [&](engine::Vec2 screen) { return window->ScreenToWindow(screen); };
  const engine::Vec2 back = window->WindowToScreen(at(from).x, at(from).y);
  EXPECT_NEAR(back.x, from.x, 0.01f);
  EXPECT_NEAR(back.y, from.y, 0.01f);
  engine::window_events::MouseMove(*window, at(from));
  for (int i = 0; i < 10; ++i) frame();
  engine::window_events::MouseDown(*window, at(from));
  frame();
  for (int i = 1; i <= 8; ++i) {
    const float t = float(i) / 8;
    engine::window_events::MouseMove(
        *window, at({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    frame();
  }
  shot("game_window_dragging.png");
  engine::window_events::MouseUp(*window, at(to));
  for (int i = 0; i < 60; ++i) frame();
  shot("game_window_after.png");

  EXPECT_EQ(target->item.get(), goods) << solver::ToString(move);
  EXPECT_EQ(FrontSlot(level, move.fromRack, move.fromSlot)->item.get(), nullptr);
  const engine::Vec2 landed = ScreenOf(engine, goods->object());
  EXPECT_NEAR(landed.x, slot.x, 0.5f);
  EXPECT_NEAR(landed.y, slot.y, 0.5f);
  renderer.SetBackend(nullptr);
}

}  // namespace
}  // namespace app

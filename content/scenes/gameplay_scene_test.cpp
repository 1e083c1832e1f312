// The gameplay scene over the authored levels: every level builds and deals with the real art,
// the caption names the level, a won board moves on, and a broken level is skipped.
#include "content/scenes/gameplay_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "board/goods_item.h"
#include "board/goods_kinds.h"
#include "board/level_controller.h"
#include "board/rack_controller.h"
#include "board/rack_slot.h"
#include "content/art/goods_art.h"
#include "content/scenes/counter_pulse.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/held_goods_look.h"
#include "level_flow/game_controller.h"
#include "level_flow/star_movement.h"
#include "platform/headless/surface_renderer.h"
#include "platform/present/animator.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/renderer.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/testing/engine_fixture.h"

namespace content {
namespace {

class GameplaySceneTest : public engine::EngineFixture {
 protected:
  void Load(int level, const LevelLibrary& levels = LevelLibrary::Embedded()) {
    AddGameScenes(engine, {level}, levels);
    engine.LoadScene(kGameplayScene);
    RunFor(1);  // the drop-in moves come to rest
  }
  LevelController& Board() const { return *LevelController::Instance; }
  std::string Caption() const { return GameController::instance->lvlTxt->text; }

  // Levels of one rack holding a single triple: a find-match clears it and wins the board by
  // the board's own rules.
  static LevelLibrary OneTripleLevels(int count) {
    std::vector<LevelLibrary::Entry> entries;
    for (int i = 1; i <= count; ++i)
      entries.push_back({"level_0" + std::to_string(i) + ".json", R"({"totalItems": 1, "racks": [
          {"position": [0, 0], "slots": 3, "layout": {"size": 1, "rows": [[true, true, true]]}}]})"});
    return LevelLibrary(std::move(entries));
  }
  void WinBoard() {
    Board().FindMatch();
    RunFor(1.5f);
    ASSERT_TRUE(Board().winStarted());
  }
};

// Writes what the scene shows when SCENE_SHOT_DIR names a folder, for a person to look at, and
// checks that every dealt front item is drawn inside the board's band.
void ShootAndCheck(int level) {
  engine::Engine e;
  engine::SurfaceRenderer surface(540, 960);
  ASSERT_TRUE(surface.ok());
  e.Get<engine::Renderer>().SetBackend(&surface);
  AddGameScenes(e, {level});
  e.LoadScene(kGameplayScene);
  engine::HeadlessLoop(e).RunFor(1);
  EXPECT_EQ(GameController::instance->lvlTxt->text, "Level " + std::to_string(level));
  if (const char* dir = std::getenv("SCENE_SHOT_DIR"))
    surface.SavePng(std::string(dir) + "/level_" + std::to_string(level) + ".png");
  engine::Camera* camera = engine::Camera::Main(e);
  int drawn = 0;
  for (auto& slot : LevelController::Instance->frontSlots) {
    if (!slot->item) continue;
    ++drawn;
    const engine::Vec3 at = camera->WorldToScreenPoint(slot->item->object().WorldPosition());
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, GameplayLayout::kWidth);
    EXPECT_GT(at.y, GameplayLayout::kBoardBottom);
    EXPECT_LT(at.y, GameplayLayout::kBoardTop);
  }
  EXPECT_GT(drawn, 0);
  e.Get<engine::Renderer>().SetBackend(nullptr);
}

TEST(GameplayScreenshots, FirstAndLargestLevelsFitTheirBand) {
  engine::LogCapture log;
  ShootAndCheck(1);
  ShootAndCheck(LevelCount());
}

// Every authored level, built through the scene with the real art: all its goods made from
// the scene's prototypes, every true cell dealt, one board active, the caption its number.
TEST_F(GameplaySceneTest, EveryAuthoredLevelBuildsAndDealsWithTheRealArt) {
  for (int level = 1; level <= LevelCount(); ++level) {
    SCOPED_TRACE(LevelName(level));
    engine::Engine e;
    AddGameScenes(e, {level});
    e.LoadScene(kGameplayScene);
    engine::HeadlessLoop(e).RunFor(0.1f);
    std::vector<LevelController*> boards;
    e.FindObjectsOfType(boards);
    ASSERT_EQ(boards.size(), 1u);
    LevelController& board = *boards.front();
    EXPECT_EQ(LevelController::Instance.get(), &board);
    EXPECT_EQ(GameController::instance->lvlTxt->text, "Level " + std::to_string(level));
    EXPECT_EQ(int(GameController::instance->goodsItems.size()), kGoodsKindsOffered);
    EXPECT_EQ(int(board.goodsItems.size()), board.totalItemsCount);
    EXPECT_EQ(LevelController::num, board.totalItemsCount);
    for (auto& g : board.goodsItems) {
      ASSERT_TRUE(g);
      auto* sprite = g->object().GetComponent<engine::SpriteRenderer>();
      ASSERT_TRUE(sprite && sprite->sprite);
      // Drawn at the size it is shown: one picture pixel per screen pixel.
      const float shown = sprite->size.x * engine::Camera::Main(e)->PixelsPerUnit();
      EXPECT_NEAR(float(sprite->sprite->width), shown, 1.0f);
      // Large enough to read and to grab on a phone, also on the densest boards.
      EXPECT_GE(shown, 0.1f * GameplayLayout::kWidth);
    }
  }
}

TEST_F(GameplaySceneTest, ALevelOutsideTheSetWrapsAround) {
  Load(LevelCount() + 2);
  EXPECT_EQ(Caption(), "Level 2");
}

TEST_F(GameplaySceneTest, AWonBoardMovesOnToTheNextLevelAndSaysSo) {
  Load(1, OneTripleLevels(3));
  ASSERT_EQ(Caption(), "Level 1");
  WinBoard();
  RunFor(4);  // the win sequence: the burst, then the panel
  EXPECT_TRUE(GameController::instance->winPanel->activeSelf());
  EXPECT_TRUE(log.Contains("Level 1 won"));
  EXPECT_EQ(Caption(), "Level 1");
  RunFor(2.5f);
  EXPECT_EQ(Caption(), "Level 2");
  const auto texts = log.Texts();
  const auto won = std::find(texts.begin(), texts.end(), "Level 1 won");
  ASSERT_NE(won, texts.end());
  EXPECT_NE(std::find(won, texts.end(), "Level 2"), texts.end());
}

TEST_F(GameplaySceneTest, TheLastLevelWonStartsAgainAtTheFirst) {
  Load(3, OneTripleLevels(3));
  WinBoard();
  RunFor(7);
  EXPECT_TRUE(log.Contains("Level 3 won"));
  EXPECT_EQ(Caption(), "Level 1");
}

TEST_F(GameplaySceneTest, TheWinPanelsNextButtonMovesOnAtOnce) {
  Load(3);
  GameController::instance->winPanel->SetActive(true);
  auto* next = GameController::instance->winPanel->FindChild("Card")->FindChild("NextButton");
  ASSERT_NE(next, nullptr);
  next->GetComponent<engine::Button>()->Press();
  Step();
  EXPECT_EQ(Caption(), "Level 4");
  RunFor(3);  // the panel's own wait belonged to the old scene
  EXPECT_EQ(Caption(), "Level 4");
}

TEST_F(GameplaySceneTest, ABrokenLevelIsLoggedWithItsErrorsAndTheNextOneShows) {
  const LevelLibrary& real = LevelLibrary::Embedded();
  LevelLibrary levels({{"level_01.json", std::string(real.Text(1))},
                       {"level_02.json", R"({"totalItems": 3, "racks": [{"slots": 3}]})"},
                       {"level_03.json", "{ not json"},
                       {"level_04.json", std::string(real.Text(4))}});
  Load(2, levels);
  EXPECT_EQ(Caption(), "Level 4");
  EXPECT_TRUE(log.Contains("level_02.json: rack 0: /racks/0: missing \"position\""));
  EXPECT_TRUE(log.Contains("Level 2 (level_02.json) does not load; trying the next level"));
  EXPECT_TRUE(log.Contains("Level 3 (level_03.json) does not load; trying the next level"));
  ASSERT_TRUE(LevelController::Instance);
  EXPECT_GT(LevelController::Instance->totalItemsCount, 0);
}

TEST_F(GameplaySceneTest, NoLoadableLevelLeavesAnEmptySceneWithAClearError) {
  LevelLibrary levels(std::vector<LevelLibrary::Entry>{{"level_01.json", "[]"}});
  Load(1, levels);
  EXPECT_EQ(Caption(), "No level");
  EXPECT_TRUE(log.Contains("No authored level loads: the gameplay scene has no board"));
  std::vector<LevelController*> boards;
  engine.FindObjectsOfType(boards);
  EXPECT_TRUE(boards.empty());
}

// A tap selects an item: the glow appears behind it and follows it; a second tap hides it.
TEST_F(GameplaySceneTest, TheSelectionGlowFollowsTheSelectedItem) {
  Load(1);
  auto* glow = engine.Find("SelectionGlow")->GetComponent<engine::SpriteRenderer>();
  EXPECT_FALSE(glow->enabled());
  GoodsItem* item = nullptr;
  for (auto& slot : Board().frontSlots)
    if (slot->item) item = slot->item.get();
  ASSERT_NE(item, nullptr);
  engine::Camera* camera = engine::Camera::Main(engine);
  const engine::Vec3 at = camera->WorldToScreenPoint(item->object().WorldPosition());
  auto& input = engine.Get<engine::Input>();
  input.PointerDown({at.x, at.y});
  input.PointerUp({at.x, at.y});
  RunFor(0.5f);
  ASSERT_EQ(LevelController::Selection(), item);
  EXPECT_TRUE(glow->enabled());
  EXPECT_EQ(glow->object().WorldPosition(), item->object().WorldPosition());
  const engine::Vec3 now = camera->WorldToScreenPoint(item->object().WorldPosition());
  input.PointerDown({now.x, now.y});
  input.PointerUp({now.x, now.y});
  RunFor(0.5f);
  EXPECT_FALSE(glow->enabled());
}

// A clear's celebration at the left-most rack: the word pops inside the screen, and the star
// flies to the heads-up counter, which counts it.
TEST_F(GameplaySceneTest, ACelebratedClearShowsTheWordOnScreenAndCountsItsStar) {
  engine::SurfaceRenderer surface(540, 960);
  engine.Get<engine::Renderer>().SetBackend(&surface);
  Load(LevelCount());
  GameController& game = *GameController::instance;
  engine::Object& word = game.animator->object();
  engine::Vec3 left = Board().rackControllers.front()->object().WorldPosition();
  for (auto& rack : Board().rackControllers)
    if (rack->object().WorldPosition().x < left.x) left = rack->object().WorldPosition();
  word.SetWorldPosition(left);
  game.RandomizeWordAndAnimation();
  RunFor(0.3f);
  if (const char* dir = std::getenv("SCENE_SHOT_DIR"))
    surface.SavePng(std::string(dir) + "/praise.png");
  auto* sprite = word.Child(1).GetComponent<engine::SpriteRenderer>();
  engine::Camera* camera = engine::Camera::Main(engine);
  const float ppu = camera->PixelsPerUnit();
  const float half = sprite->size.x * word.localScale().x / 2;
  const engine::Vec3 at = camera->WorldToScreenPoint(sprite->object().WorldPosition());
  EXPECT_GE(at.x - half * ppu, 0);
  EXPECT_LE(at.x + half * ppu, GameplayLayout::kWidth);
  std::vector<StarMovement*> flying;
  engine.FindObjectsOfType(flying);
  EXPECT_EQ(flying.size(), 1u);
  EXPECT_EQ(game.totalStars->text, "0");
  RunFor(3);
  EXPECT_EQ(game.totalStars->text, "1");
  flying.clear();
  engine.FindObjectsOfType(flying);
  EXPECT_TRUE(flying.empty());
  engine.Get<engine::Renderer>().SetBackend(nullptr);
}

// Held, an item is drawn lifted over its shadow, and the free slot it would drop into is lit
// only while the drop would land there; all of it ends with the release.
TEST_F(GameplaySceneTest, AHeldItemLiftsAndLightsTheSlotItWouldDropInto) {
  Load(1);
  engine::Camera& camera = *engine::Camera::Main(engine);
  auto screen = [&](engine::Vec3 world) {
    const engine::Vec3 s = camera.WorldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
  };
  RackSlot* freeSlot = nullptr;
  GoodsItem* goods = nullptr;
  for (auto& slot : Board().frontSlots) {
    if (!slot->isFilled && !freeSlot) freeSlot = slot.get();
    if (slot->item && !goods) goods = slot->item.get();
  }
  ASSERT_TRUE(freeSlot && goods);
  engine::Object* lookObject = engine.Find("HeldGoodsLook");
  ASSERT_NE(lookObject, nullptr);
  const HeldGoodsLook& look = *lookObject->GetComponent<HeldGoodsLook>();
  ASSERT_TRUE(look.light && look.shadow);
  engine::Object& light = *look.light;
  engine::Object& shadow = *look.shadow;
  auto& input = engine.Get<engine::Input>();
  input.PointerDown(screen(goods->object().WorldPosition()));
  Step();
  Step();
  EXPECT_FLOAT_EQ(goods->object().localScale().x, HeldGoodsLook::kLiftScale);
  EXPECT_TRUE(shadow.activeSelf());
  // Far from every slot: nothing lit.
  input.PointerMove(screen({0, 40, 0}));
  Step();
  Step();
  EXPECT_FALSE(light.activeSelf());
  // Over the free slot: lit there.
  input.PointerMove(screen(freeSlot->object().WorldPosition()));
  Step();
  Step();
  ASSERT_TRUE(light.activeSelf());
  EXPECT_EQ(light.WorldPosition(), freeSlot->object().WorldPosition());
  input.PointerUp(screen(freeSlot->object().WorldPosition()));
  Step();
  Step();
  EXPECT_FALSE(light.activeSelf());
  EXPECT_FALSE(shadow.activeSelf());
  EXPECT_FLOAT_EQ(goods->object().localScale().x, 1);
}

TEST_F(GameplaySceneTest, TheStarCounterPulsesWhenItsNumberChanges) {
  Load(1);
  const engine::Text* stars = GameController::instance->totalStars.get();
  ASSERT_NE(stars, nullptr);
  engine::Object* iconObject = stars->object().parent()->FindChild("StarsIcon");
  ASSERT_NE(iconObject, nullptr);
  engine::Object& icon = *iconObject;
  GameController::instance->totalStars->text = "1";
  RunFor(CounterPulse::kPulseSeconds / 2);
  EXPECT_GT(icon.localScale().x, 1.2f);
  RunFor(CounterPulse::kPulseSeconds);
  EXPECT_FLOAT_EQ(icon.localScale().x, 1);
}

}  // namespace
}  // namespace content

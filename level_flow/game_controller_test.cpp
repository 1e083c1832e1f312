// What the board asks of the game controller: the countdown at the first press, the praise word
// at a clear, and the win sequence.
#include "level_flow/game_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "audio/sound_manager.h"
#include "level_flow/timer.h"
#include "platform/present/animator.h"
#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/present/particle_system.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"
#include "platform/testing/engine_fixture.h"
#include "progress/player_pref_controller.h"

namespace {

// Builds a scene with just the parts the controller touches in these tests. SetUp creates no
// LevelController and sets no purchase popup, so boosters skip their board work and an empty stock
// opens nothing.
class GameControllerTest : public engine::EngineFixture {
 protected:
  // A silent clip: the tests count plays by its name, and the sample count decides how long it
  // holds a source.
  static engine::AudioClipRef Clip(const char* name, std::size_t samples) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(samples, 0.0f);
    return clip;
  }
  int Plays(const char* clip) {
    return engine.Get<engine::AudioSystem>().recording().PlayCount(clip);
  }

  GameController* game = nullptr;
  engine::Object* word = nullptr;
  engine::Object* panel = nullptr;

  void SetUp() override {
    Build([&](engine::Engine& e) {
      SoundManager& manager = BuildSoundManager(e);
      manager.lvlComplete = Clip("lvlComplete", 100);
      manager.freeze = Clip("freeze", 100);
      manager.shuffle = Clip("shuffle", 100);
      manager.findMatch = Clip("findMatch", 100);

      engine::Object& o = e.CreateObject("GameController");
      game = &o.AddComponent<GameController>();
      game->timer = &o.AddComponent<Timer>();
      game->winCoinTxt = &e.CreateObject("WinCoins").AddComponent<engine::Text>();
      game->gameWinPar = &e.CreateObject("WinBurst").AddComponent<engine::ParticleSystem>();
      panel = &e.CreateObject("WinPanel");
      // Starts hidden, so finding it active later proves that WinWait opened it.
      panel->SetActive(false);
      game->winPanel = panel;

      word = &e.CreateObject("Word");
      // Away from the origin, so the star copy's position shows that it was taken from the word.
      word->SetLocalPosition({1, 2, 0});
      auto& animator = word->AddComponent<engine::Animator>();
      animator.AddState({"niceWord1", 1.0f, false, {}, {}});
      // Disabled first, so the praise-word test can see the controller enable it.
      animator.SetEnabled(false);
      game->animator = &animator;
      // Creation order matters: the shadow takes child index 0, which leaves the picture at index
      // 1, where the controller sets the sprite.
      e.CreateObject("Shadow", word);
      e.CreateObject("Picture", word).AddComponent<engine::SpriteRenderer>();
      // With a single picture the random pick can only be index 0, which the test relies on.
      game->wordToAnimate = {std::make_shared<engine::Picture>()};
      engine::Object& star = e.CreateObject("Star");
      star.SetActive(false);
      game->star = &star;
    });
  }
};

TEST_F(GameControllerTest, IsTheSceneInstanceAndStartsTheCountdown) {
  EXPECT_EQ(GameController::instance.get(), game);
  game->StartTimer();
  EXPECT_TRUE(game->timer->timerIsRunning);
}

TEST_F(GameControllerTest, ThePraiseWordPlaysAtTheAnimatorWithAStarCopy) {
  game->RandomizeWordAndAnimation();
  EXPECT_TRUE(game->animator->enabled());
  EXPECT_EQ(game->animator->currentState(), "niceWord1");
  EXPECT_EQ(word->Child(1).GetComponent<engine::SpriteRenderer>()->sprite, game->wordToAnimate[0]);
  engine::Object* star = engine.Find("Star");
  ASSERT_NE(star, nullptr) << "the copy is active, the template is not";
  EXPECT_EQ(star->WorldPosition(), (engine::Vec3{1, 2, 0}));
}

TEST_F(GameControllerTest, TheWinStopsTheClockThenBurstsThenShowsThePanel) {
  game->timer->timerIsRunning = true;
  // The routine runs at once up to its first wait, so the stopped clock, the drawn reward and its
  // caption can be checked without stepping a frame.
  game->StartRoutine(game->WinWait());
  EXPECT_FALSE(game->timer->timerIsRunning);
  EXPECT_GE(game->rewardCoins(), 20);
  EXPECT_LE(game->rewardCoins(), 24);
  EXPECT_EQ(game->winCoinTxt->text, "+" + std::to_string(game->rewardCoins()));
  // Each wait is checked just before and just after it ends: the burst is due at 1 s (0.95, then
  // 1.05) and the panel 3 s later, at about 4 s (3.95, then 4.05).
  RunFor(0.95f);
  EXPECT_FALSE(game->gameWinPar->isPlaying());
  RunFor(0.1f);
  EXPECT_TRUE(game->gameWinPar->isPlaying());
  EXPECT_EQ(engine.Get<engine::AudioSystem>().recording().PlayCount("lvlComplete"), 1);
  RunFor(2.9f);
  EXPECT_FALSE(panel->activeSelf());
  RunFor(0.1f);
  EXPECT_TRUE(panel->activeSelf());
}

// The clear's chime still rings on the gameplay source when the jingle comes: the jingle takes
// another voice rather than being lost.
TEST_F(GameControllerTest, TheWinJingleIsHeardWhileAnotherSoundHoldsTheGameplaySource) {
  SoundManager& sound = *SoundManager::Instance;
  sound.PlaySfx(sound.gameplaySource1.get(), Clip("clear", 44100 * 2), false);
  game->StartRoutine(game->WinWait());
  RunFor(1.05f);
  // If the long clip had already ended, the jingle could have used this source and the count below
  // would prove nothing.
  ASSERT_TRUE(sound.gameplaySource1->isPlaying());
  EXPECT_EQ(Plays("lvlComplete"), 1);
}

// Each booster, used from its stock, is heard; one with no stock opens the shop silently.
TEST_F(GameControllerTest, EachBoosterUsedFromItsStockPlaysItsSound) {
  using P = PlayerPrefController;
  // `stock` has the setter's signature, which picks the writing overload of each stock function
  // over the reading one.
  struct Case {
    std::function<void()> use;
    void (*stock)(int);
    const char* clip;
  };
  const Case cases[] = {{[this] { game->FreezeTime(); }, &P::FreezePower, "freeze"},
                        {[this] { game->ShuffleGoods(); }, &P::ShufflePower, "shuffle"},
                        {[this] { game->FindMatch(); }, &P::MatchPower, "findMatch"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // The empty stock goes first because the play count is cumulative: it must still be 0 here and
    // reach 1 after the second use.
    c.stock(0);
    c.use();
    Step();
    EXPECT_EQ(Plays(c.clip), 0);
    // One is the smallest stock that HasStockOrOffer accepts; the use spends it, leaving 0.
    c.stock(1);
    c.use();
    Step();
    EXPECT_EQ(Plays(c.clip), 1);
  }
}

}  // namespace

// What a player hears, rendered through the recording backend's mixer: the menu, a level, a
// rewarded advert over the game and the win. The two music beds are level with each other, the
// effects stand above them, nothing comes near clipping, and no pause, resume or cut of a voice
// jumps further from one sample to the next than the music itself does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/live_board.h"
#include "app/scenario.h"
#include "audio/sound_manager.h"
#include "board/goods_item.h"
#include "board/level_controller.h"
#include "board/rack_slot.h"
#include "content/scenes/game_scenes.h"
#include "content/sound/loudness_meter.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/present/audio_system.h"
#include "platform/random.h"
#include "progress/testing/fresh_progress.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRate = 44100;

// One level of one move: two of a kind on the first rack, the third on the second.
content::LevelLibrary OneMoveLevel() {
  std::vector<content::LevelLibrary::Entry> entries;
  entries.push_back({"level_01.json", R"({"totalItems": 1, "racks": [
      {"position": [-1.6, 0], "slots": 3, "layout": {"size": 1, "rows": [[true, true, false]]}},
      {"position": [1.6, 0], "slots": 3, "layout": {"size": 1, "rows": [[true, false, false]]}}]})"});
  return content::LevelLibrary(std::move(entries));
}

// Output frames of the rendering from `from` to `to`.
struct Stretch {
  std::size_t from = 0, to = 0;
};

class SoundRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ClassState::ResetAll();
    FreshProgress();
    engine::Random::Seed(4);
    recording().RenderAt(kRate);
    content::AddGameScenes(engine, OneMoveLevel());
  }
  void TearDown() override { engine::ClassState::ResetAll(); }

  engine::RecordingAudioBackend& recording() { return engine.Get<engine::AudioSystem>().recording(); }
  std::size_t Now() { return recording().rendered().size() / 2; }
  auto& network() { return engine.Get<engine::ads::SimulatedAdNetwork>(); }

  // Frames for `seconds`, closing any full-screen advert once it has been up a second.
  void Play(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (network().fullScreenShowing() && network().showingSeconds() >= 1) {
        ASSERT_EQ(runner.Run(Script("ad-close\n")), "");
      }
      session.Step(kFrame);
    }
  }
  void PlayUntil(const std::function<bool()>& done, float limit) {
    for (float t = 0; t < limit && !done(); t += kFrame) Play(kFrame);
    ASSERT_TRUE(done()) << session.Dump();
  }
  static std::vector<ScenarioCommand> Script(const std::string& text) {
    ScenarioParse parsed = ParseScenario("sound.txt", text);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.commands;
  }
  void Run(const std::string& text) { ASSERT_EQ(runner.Run(Script(text)), "") << text; }

  // The single item on its own rack, dragged into the empty slot beside the other two.
  std::string TheMove() {
    const LevelController* level = LevelController::Instance.get();
    if (!level) return "";
    std::string from, to;
    for (int r = 0; r < int(level->rackControllers.size()); ++r) {
      int filled = 0;
      for (int s = 0; s < 3; ++s) filled += FrontSlot(*level, r, s)->item != nullptr;
      for (int s = 0; s < 3; ++s) {
        const bool has = FrontSlot(*level, r, s)->item != nullptr;
        const std::string at = std::to_string(r) + " " + std::to_string(s);
        if (filled == 1 && has) from = at;
        if (filled == 2 && !has) to = at;
      }
    }
    return "drag-slot " + from + " " + to + "\n";
  }

  sound::StereoView View(Stretch s) {
    return {recording().rendered().data() + 2 * s.from, s.to - s.from, kRate};
  }
  double Loudness(Stretch s) { return sound::IntegratedLoudness(View(s)); }
  // The largest change from one output frame to the next, either side, within the stretch.
  float LargestStep(Stretch s) {
    const std::vector<float>& r = recording().rendered();
    float step = 0;
    for (std::size_t i = std::max<std::size_t>(s.from, 1); i < s.to && i < r.size() / 2; ++i)
      for (std::size_t ch = 0; ch < 2; ++ch)
        step = std::max(step, std::fabs(r[2 * i + ch] - r[2 * (i - 1) + ch]));
    return step;
  }

  static float ClipStep(const engine::AudioClip& clip) {
    float step = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i)
      step = std::max(step, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    return step;
  }

  engine::Engine engine;
  GameSession session{engine};
  std::ostringstream out;
  ScenarioRunner runner{session, "sound.txt", out};
};

// Every frame is 1/60 s, 735 output frames: a change recorded in frame N is heard from N * 735.
constexpr std::size_t kFrameSamples = kRate / 60;

TEST_F(SoundRenderTest, AMenuALevelARewardedAdvertAndAWinSoundCleanAndLevel) {
  engine.LoadScene(content::kMainMenuScene);
  // The menu, its app open advert closed, then a stretch of its music alone.
  Play(1);
  const Stretch menu{Now(), (Play(8), Now())};

  // Play: the loading screen and the interstitial after it, then the level's music alone.
  Run("button PlayButton\n");
  PlayUntil([&] { return engine.activeSceneName() == content::kGameplayScene; }, 10);
  Play(1);
  const Stretch gameplay{Now(), (Play(8), Now())};

  // An interstitial over the game, closed after a second; then a rewarded advert, watched to
  // its end and closed. Started straight at the menu, the service loads each on first asking.
  Run("ad-call ShowInterstitialAd\nad-wait\nad-call ShowInterstitialAd\n");
  ASSERT_TRUE(network().fullScreenShowing());
  Play(2);
  Run("ad-call ShowRewardedAd\nad-wait\nad-call ShowRewardedAd\n");
  ASSERT_TRUE(network().fullScreenShowing());
  Run("ad-watch\n");
  Play(1);

  // The one move: a clear, then the win's jingle while it still rings.
  const std::size_t move = Now();
  Run(TheMove());
  Play(5);
  const Stretch win{move, Now()};
  const std::string dump = session.Dump();
  ASSERT_NE(dump.find("\"won\":true"), std::string::npos) << dump;

  const Stretch all{0, Now()};
  // Every cut the game made: the adverts' covers and uncovers, and each voice stopped or
  // replaced (the music's change of bed among them).
  std::vector<std::size_t> cuts;
  int covers = 0;
  using Kind = engine::AudioEvent::Kind;
  for (const engine::AudioEvent& e : recording().events()) {
    if (e.kind == Kind::Play) continue;
    cuts.push_back(std::size_t(e.frame) * kFrameSamples);
    covers += e.kind == Kind::Pause;
  }
  EXPECT_GE(covers, 2);  // the interstitial and the rewarded advert at least

  const double menuLufs = Loudness(menu), gameplayLufs = Loudness(gameplay);
  const double loudestWin = sound::MaxMomentaryLoudness(View(win));
  const double peak = sound::PeakDbfs(View(all));
  // The beds' own largest steps as the mixer plays them: at their volumes, and halved by the
  // interpolation that doubles their rate to the output's.
  const SoundManager& sound = *SoundManager::Instance;
  const float musicStep =
      std::max(ClipStep(*sound.bgMusicMainmenu) * SoundManager::kMenuMusicVolume,
               ClipStep(*sound.bgMusicGamplay) * SoundManager::kGameplayMusicVolume) *
      float(sound.bgMusicGamplay->sampleRate) / float(kRate);
  std::cout << "menu " << menuLufs << " LUFS, gameplay " << gameplayLufs << " LUFS, win peak "
            << loudestWin << " LUFS momentary, peak " << peak << " dBFS, music's step "
            << musicStep << "\n";
  EXPECT_NEAR(menuLufs, -18, 2.5);
  EXPECT_NEAR(gameplayLufs, -18, 2.5);
  EXPECT_LT(std::fabs(menuLufs - gameplayLufs), 2);
  EXPECT_GT(loudestWin - gameplayLufs, 3);
  EXPECT_LT(loudestWin - gameplayLufs, 10);
  EXPECT_LT(peak, -1);
  ASSERT_GT(musicStep, 0);
  // A cover fades the sound out, not off: just after it the sound is still there, and a few
  // frames on it is gone.
  const std::vector<float>& r = recording().rendered();
  auto rms = [&](std::size_t from, std::size_t frames) {
    double sum = 0;
    for (std::size_t i = 2 * from; i < 2 * (from + frames) && i < r.size(); ++i) sum += r[i] * r[i];
    return std::sqrt(sum / double(2 * frames));
  };
  for (const engine::AudioEvent& e : recording().events()) {
    if (e.kind != Kind::Pause) continue;
    const std::size_t at = std::size_t(e.frame) * kFrameSamples;
    EXPECT_GT(rms(at, 100), 0.5 * rms(at - 100, 100)) << "at " << double(at) / kRate << " s";
    EXPECT_EQ(rms(at + 3 * kFrameSamples, kFrameSamples), 0) << "at " << double(at) / kRate;
  }
  // From a frame before each cut to well past its fade.
  float largestAtACut = 0;
  for (std::size_t at : cuts) {
    const Stretch around{at > kFrameSamples ? at - kFrameSamples : 0,
                         std::min(Now(), at + 4 * kFrameSamples)};
    EXPECT_LE(LargestStep(around), musicStep) << "at " << double(at) / kRate << " s";
    largestAtACut = std::max(largestAtACut, LargestStep(around));
  }
  std::cout << cuts.size() << " cuts, the largest step at one " << largestAtACut << "\n";
}

}  // namespace
}  // namespace app

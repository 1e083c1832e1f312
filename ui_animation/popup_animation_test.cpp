// Popups: both styles at their times on real time, the sounds on their own source, and a hide
// that interrupts an opening.
#include "ui_animation/popup_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "audio/sound_manager.h"
#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/testing/engine_fixture.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kFrame = 0.01f;

// Makes a silent clip whose sample count sets its length, 44100 to the second: 2 s gives 88200
// samples. The length decides how long a source stays busy.
engine::AudioClipRef Clip(const char* name, float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(std::size_t(44100 * seconds), 0.0f);
  return clip;
}

class PopupTest : public engine::EngineFixture {
 protected:
  PopupAnimation* popup = nullptr;
  Object* panel = nullptr;
  Object* content = nullptr;
  engine::Image* dimmer = nullptr;

  // Builds a fresh popup and points the fixture's members at it, so a test may call this more than
  // once.
  void Make(PopupAnimationType type, Vec3 at = {}, float soundSeconds = 0.05f) {
    Build([&](engine::Engine& e) {
      panel = &e.CreateObject("Popup");
      // The panel is off before the popup component joins it, so the opening starts only when a
      // test switches the panel on, with every field already set.
      panel->SetActive(false);
      panel->SetLocalPosition(at);
      // Created first, the background is the panel's Child(0), the child that Awake gives an audio
      // source.
      Object& back = e.CreateObject("Background", panel);
      back.AddComponent<engine::RectTransform>();
      dimmer = &back.AddComponent<engine::Image>();
      // Starts fully transparent, so the fade has to bring the alpha up to 0.6 itself.
      dimmer->SetColor({0, 0, 0, 0});
      content = &e.CreateObject("Content", panel);
      popup = &panel->AddComponent<PopupAnimation>();
      popup->animationType = type;
      popup->background = dimmer;
      popup->content = &content->AddComponent<engine::RectTransform>();
      popup->endScale = 1;
      popup->backgroundEndAlpha = 0.6f;
      popup->openSound = Clip("open", soundSeconds);
      popup->closeSound = Clip("close", soundSeconds);
    });
  }
  // Runs `seconds` of real time in 0.01 s frames.
  void Run(float seconds) { RunFor(seconds, kFrame); }
  float ScaleX() const { return content->localScale().x; }
  int Plays(const char* clip) {
    return engine.Get<engine::AudioSystem>().recording().PlayCount(clip);
  }
};

// The steps' ends, in seconds from the start of the animation, and the scale each reaches.
struct Mark {
  float at, scale;
};

// Marks count from the animation's start, while `run` takes the time to add. Marks at 0.1, 0.2,
// 0.3 and 0.5 therefore run 0.1, 0.1, 0.1 and 0.2 s, and they must be in rising order.
void ExpectMarks(std::initializer_list<Mark> marks, const std::function<float()>& x,
                 const std::function<void(float)>& run) {
  float now = 0;
  for (const Mark& m : marks) {
    run(m.at - now);
    now = m.at;
    EXPECT_NEAR(x(), m.scale, 1e-3) << "at " << m.at << " s";
  }
}

TEST_F(PopupTest, AScalePopupOpensAndClosesAtItsTimesAlsoWithTheGamePaused) {
  for (float timeScale : {1.0f, 0.0f}) {
    Make(PopupAnimationType::scale);
    engine.SetTimeScale(timeScale);
    panel->SetActive(true);
    // No frame has run yet: OnShow itself sets the size to zero.
    EXPECT_EQ(content->localScale(), (Vec3{0, 0, 0}));
    auto x = [&] { return ScaleX(); };
    auto run = [&](float s) { Run(s); };
    // 0 -> 1 in 0.2 s (out-quad: 0.75 half way), 1 -> 1.2 in 0.1 s, 1.2 -> 1 in 0.2 s.
    ExpectMarks({{0.1f, 0.75f}, {0.2f, 1}, {0.3f, 1.2f}, {0.5f, 1}, {0.8f, 1}}, x, run);
    EXPECT_EQ(content->localScale().z, 0);
    EXPECT_NEAR(dimmer->color().a, 0.6f, 1e-4);

    popup->OnHide();
    // 1 -> 1.2 in 0.2 s, 1.2 -> 1 in 0.1 s, 1 -> 0 in 0.2 s, then off.
    ExpectMarks({{0.2f, 1.2f}, {0.3f, 1}, {0.49f, 0.0025f}}, x, run);
    // At 0.49 s the last step is 0.19 / 0.2 = 95% done. Out-quad leaves 0.05 x 0.05 = 0.0025 of
    // the size, and the panel must stay on until the final frame.
    EXPECT_TRUE(panel->activeSelf());
    Run(0.01f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(content->localScale(), (Vec3{0, 0, 0}));
    EXPECT_NEAR(dimmer->color().a, 0, 1e-4);
    // The play counts carry over from the first pass to the second, so the paused pass expects 2.
    EXPECT_EQ(Plays("open"), 1 + (timeScale == 0));
    EXPECT_EQ(Plays("close"), 1 + (timeScale == 0));
  }
}

// The slide takes 0.1 s of waiting plus 0.5 s of movement on the way in, and 0.5 s with no wait on
// the way out.
TEST_F(PopupTest, ASlidePopupGoesToTheCentreAndBackToWhereItWasAuthored) {
  const Vec3 authored{1500, 300, 0};
  Make(PopupAnimationType::moveRight, authored);
  panel->SetActive(true);
  Run(0.1f);  // the wait of game time before the slide
  EXPECT_EQ(panel->localPosition(), authored);
  EXPECT_EQ(popup->initialPositionX, 1500);
  EXPECT_EQ(popup->initialPositionY, 300);
  Run(0.5f);
  EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
  popup->OnHide();
  // Checks just before and just after the 0.5 s mark, so the panel goes off neither early nor
  // late.
  Run(0.49f);
  EXPECT_TRUE(panel->activeSelf());
  Run(0.02f);
  EXPECT_EQ(panel->localPosition(), authored);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PopupTest, ASlideWaitsForGameTimeBeforeMovingOnRealTime) {
  Make(PopupAnimationType::moveRight, {1500, 0, 0});
  engine.SetTimeScale(0);
  panel->SetActive(true);
  Run(1);
  EXPECT_EQ(panel->localPosition().x, 1500);  // the game-time wait has not passed
  engine.SetTimeScale(1);
  Run(0.1f);
  // Time stops again as soon as the wait is over, so the 0.5 s that follow can only move the panel
  // on real time.
  engine.SetTimeScale(0);
  Run(0.5f);  // the slide itself runs paused
  EXPECT_EQ(panel->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(PopupTest, SwitchingOnAgainPlaysTheOpeningAgain) {
  Make(PopupAnimationType::scale);
  for (int open = 1; open <= 2; ++open) {
    panel->SetActive(true);
    EXPECT_EQ(ScaleX(), 0);
    Run(0.6f);
    EXPECT_NEAR(ScaleX(), 1, 1e-4);
    EXPECT_EQ(Plays("open"), open);
    // Switched off directly, without OnHide, so the content is left at full size. The zero check
    // on the second pass then shows that OnShow resets it.
    panel->SetActive(false);
  }
}

TEST_F(PopupTest, ABusySourceOpensAndClosesSilentlyAndSoundOffStopsIt) {
  Make(PopupAnimationType::scale, {}, 2.0f);  // sounds longer than the animation
  panel->SetActive(true);
  Run(0.6f);
  // At 0.6 s the 2 s opening clip keeps the source busy beyond the whole 0.5 s closing, so the
  // close sound is never played.
  popup->OnHide();  // the open sound still plays
  Run(0.6f);
  EXPECT_EQ(Plays("open"), 1);
  EXPECT_EQ(Plays("close"), 0);
  EXPECT_FALSE(panel->activeSelf());

  SoundManager::isStopTheVolume = true;
  panel->SetActive(true);
  Run(0.6f);
  // The count stays at 1 because the second opening happens with sound off.
  EXPECT_EQ(Plays("open"), 1);
  EXPECT_FALSE(panel->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_NEAR(ScaleX(), 1, 1e-4);  // the animation runs all the same
}

TEST_F(PopupTest, HidingWhileOpeningEndsClosedAndOff) {
  // One moment in each opening step: growing (0 to 0.2 s), overshooting (0.2 to 0.3 s) and
  // settling (0.3 to 0.5 s). Whichever is cut off, the closing takes its full 0.5 s.
  for (float after : {0.05f, 0.25f, 0.45f}) {
    Make(PopupAnimationType::scale);
    panel->SetActive(true);
    Run(after);
    popup->OnHide();
    Run(0.5f);
    EXPECT_FALSE(panel->activeSelf()) << after;
    EXPECT_EQ(content->localScale(), (Vec3{0, 0, 0})) << after;
    EXPECT_NEAR(dimmer->color().a, 0, 1e-4) << after;
  }
  Make(PopupAnimationType::moveRight, {1500, 0, 0});
  panel->SetActive(true);
  // This is 0.1 s of waiting and 0.2 s of sliding, so the hide catches the panel on its way to the
  // centre.
  Run(0.3f);
  popup->OnHide();
  Run(0.5f);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(panel->localPosition(), (Vec3{1500, 0, 0}));
}

TEST_F(PopupTest, TheSoundsPlayOnTheirOwnSourcesAndAnUnknownStyleOnlySounds) {
  // The value 7 matches no style, so OnShow's switch starts nothing.
  Make(static_cast<PopupAnimationType>(7), {20, 30, 0});
  panel->SetActive(true);
  ASSERT_NE(panel->GetComponent<engine::AudioSource>(), nullptr);
  ASSERT_NE(panel->Child(0).GetComponent<engine::AudioSource>(), nullptr);
  Run(1);
  EXPECT_EQ(Plays("open"), 1);
  EXPECT_EQ(panel->localPosition(), (Vec3{20, 30, 0}));
  // The content keeps its full size because only the scale style sets it to zero.
  EXPECT_EQ(content->localScale(), (Vec3{1, 1, 1}));
}

}  // namespace

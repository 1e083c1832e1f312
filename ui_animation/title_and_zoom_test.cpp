// The title letters' start times, and the zoom follower with its two animation events.
#include <gtest/gtest.h>

#include <vector>

#include "platform/present/animator.h"
#include "platform/present/camera.h"
#include "platform/present/particle_system.h"
#include "platform/testing/engine_fixture.h"
#include "ui_animation/play_animation.h"
#include "ui_animation/title_anim.h"

namespace {

using engine::Object;
using engine::Vec3;

constexpr float kFrame = 0.01f;
// Must differ from 1: a letter counts as started once its scale is no longer this value.
constexpr float kAuthored = 0.2f;  // the letters' authored scale

class TitleAnimTest : public engine::EngineFixture {
 protected:
  std::vector<Object*> letters;

  std::vector<float> started, finished;

  // Builds the title and runs it until `until`, noting when each letter started to grow and
  // when it reached 1, in seconds from the routine's start.
  void Run(int first, int second, float until) {
    // Letters are numbered through both lines, the first line's first, so one index serves
    // `letters`, `started` and `finished`.
    Build([&](engine::Engine& e) {
      auto& title = e.CreateObject("Title").AddComponent<TitleAnim>();
      for (int i = 0; i < first + second; ++i) {
        Object& letter = e.CreateObject("Letter " + std::to_string(i), &title.object());
        letter.SetLocalScale({kAuthored, kAuthored, kAuthored});
        letters.push_back(&letter);
        (i < first ? title.title1 : title.title2).emplace_back(letter);
      }
    });
    // The value -1 means not seen yet, and it lets only the first sighting of each event be
    // stored.
    started.assign(letters.size(), -1);
    finished.assign(letters.size(), -1);
    for (int frame = 0; frame * kFrame < until; ++frame) {
      Step(kFrame);
      // The routine starts in frame 0; a tween made in a frame first moves in the next.
      const float now = float(frame - 1) * kFrame;
      for (std::size_t i = 0; i < letters.size(); ++i) {
        const float x = letters[i]->localScale().x;
        if (started[i] < 0 && x != kAuthored) started[i] = now;
        // The scale seen after a step belongs to that step's end, hence the extra frame. The first
        // letter moves in frames 1 to 30: `now` is 0.29 at frame 30, and 0.3 is stored.
        if (finished[i] < 0 && x == 1) finished[i] = now + kFrame;
      }
    }
  }
};

void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-3) << "letter " << i;
}

// The letter gap is also waited after a line's last letter. Five letters take 5 x 0.1 = 0.5 s, and
// the line gap adds 0.5 s, so the second line starts at 1.0 s.
TEST_F(TitleAnimTest, LettersStartOneTenthApartAndTheSecondLineHalfASecondLater) {
  Run(5, 4, 1.6f);
  ExpectTimes(started, {0, 0.1f, 0.2f, 0.3f, 0.4f, 1.0f, 1.1f, 1.2f, 1.3f});
  // The first line grows for 0.3 s, the second for 0.2 s: all are whole by 1.5 s.
  ExpectTimes(finished, {0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 1.2f, 1.3f, 1.4f, 1.5f});
  for (Object* letter : letters) EXPECT_EQ(letter->localScale(), (Vec3{1, 1, 1}));
}

// With no letters the first loop waits for nothing, which leaves only the line gap before the
// second line.
TEST_F(TitleAnimTest, AnEmptyFirstLineWaitsHalfASecond) {
  Run(0, 2, 1);
  ExpectTimes(started, {0.5f, 0.6f});
}

class PlayAnimationTest : public engine::EngineFixture {
 protected:
  PlayAnimation* zoom = nullptr;
  engine::Camera* camera = nullptr;
  Object* target = nullptr;
  engine::ParticleSystem* ps = nullptr;

  // The scene name matters, since the follower takes its reference size from it in the gallery and
  // from the camera elsewhere.
  void Make(const char* scene, float size, std::vector<engine::AnimationEvent> events = {}) {
    Build(
        [&](engine::Engine& e) {
          Object& o = e.CreateObject("Main Camera");
          camera = &o.AddComponent<engine::Camera>();
          camera->orthographicSize = size;
          target = &e.CreateObject("Frame");
          target->SetLocalScale({2, 3, 1});
          ps = &e.CreateObject("Sparkles").AddComponent<engine::ParticleSystem>();
          // Without events there is no animator, and the camera's size changes only when a test
          // sets it. With events, the state takes the size from `size` to twice that over one
          // second.
          if (!events.empty()) {
            auto& animator = o.AddComponent<engine::Animator>();
            animator.AddState(
                {"zoom",
                 1,
                 false,
                 {{engine::AnimatedProperty::OrthographicSize, {{0, size}, {1, 2 * size}}}},
                 events});
            animator.Play("zoom");
          }
          zoom = &o.AddComponent<PlayAnimation>();
          zoom->orthographicCamera = camera;
          zoom->objectToScale = target;
          zoom->ps = ps;
        },
        scene);
  }
};

// The camera's 10 is measured against the fixed 12.5, which gives 10 / 12.5 = 0.8: the x scale
// goes from 2 to 1.6 and the y scale from 3 to 2.4.
TEST_F(PlayAnimationTest, InTheGalleryTheReferenceSizeIsFixed) {
  Make("Gallery", 10);
  Step();
  EXPECT_EQ(zoom->originalOrthoSize, 12.5f);
  EXPECT_NEAR(target->localScale().x, 2 * 0.8f, 1e-5);
  EXPECT_NEAR(target->localScale().y, 3 * 0.8f, 1e-5);
}

// The reference here is the camera's own size at the start, 10. The ratio is 1 at first, and a
// size of 20 then doubles all three axes.
TEST_F(PlayAnimationTest, ElsewhereTheObjectKeepsItsScaleUntilTheCameraZooms) {
  Make("MainMenu", 10);
  Step();
  EXPECT_EQ(zoom->originalScale, (Vec3{2, 3, 1}));
  EXPECT_EQ(target->localScale(), (Vec3{2, 3, 1}));
  camera->orthographicSize = 20;
  Step();
  EXPECT_EQ(target->localScale(), (Vec3{4, 6, 2}));
}

TEST_F(PlayAnimationTest, TheAnimationsEventsFreezeTheZoomAndStartTheEffect) {
  Make("MainMenu", 10, {{0.5f, "PlayPS"}, {0.5f, "AnimatorOff"}});
  RunFor(1, kFrame);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(camera->object().GetComponent<engine::Animator>()->enabled());
  // Half way through the zoom from 10 to 20 the size is 15. One frame changes it by 0.1, so the
  // tolerance allows for the event landing a frame or so off.
  EXPECT_NEAR(camera->orthographicSize, 15, 0.2f);
  // The follower goes on after the animator is off.
  EXPECT_NEAR(target->localScale().x, 2 * camera->orthographicSize / 10, 1e-4);
  // Half the starting size halves the authored 2 to 1, which shows that the follower reads the
  // camera and does not need the animator.
  camera->orthographicSize = 5;
  Step();
  EXPECT_NEAR(target->localScale().x, 1, 1e-5);
}

}  // namespace

// Popup animation: both styles move on real time, so a paused game still opens its panels; an
// opening slide first waits a tenth of a second of game time, as the panel it slides in asks.
#include "ui_animation/popup_animation.h"

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/audio_source.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/motion.h"
#include "platform/present/rect_transform.h"
#include "platform/tween/tween_system.h"

namespace {

using engine::UpdateMode;
using engine::Vec3;
using engine::WaitForSecondsRealtime;

// How far past its open size the content overshoots, and the steps' lengths.
constexpr float kOvershoot = 0.2f;
// This length serves the first and last step of both pops, with the bounce between them. An
// opening or a closing therefore takes 0.2 + 0.1 + 0.2 = 0.5 s before any shortening, the same as
// the background fade.
constexpr float kGrowSeconds = 0.2f;
constexpr float kBounceSeconds = 0.1f;
constexpr float kSlideDelay = 0.1f;  // of game time, before an opening slide

Vec3 Flat(float scale) {
  return {scale, scale, 0};
}

// The source stays silent until PlaySfxSound gives it a clip, so switching the popup on makes no
// sound by itself.
void AddQuietSource(engine::Object& o) {
  o.AddComponent<engine::AudioSource>().playOnAwake = false;
}

}  // namespace

std::span<const engine::Operation<PopupAnimation>> PopupAnimation::Operations() {
  static constexpr engine::Operation<PopupAnimation> table[] = {
      {"OnShow", &PopupAnimation::OnShow},
      {"OnHide", &PopupAnimation::OnHide},
  };
  return table;
}

// Prepares what OnShow and OnHide rely on: the group that LockButtons switches and the source that
// PlaySfxSound looks up.
void PopupAnimation::Awake() {
  choiceGroup_ = object().GetComponent<engine::CanvasGroup>();
  if (!choiceGroup_) choiceGroup_ = &object().AddComponent<engine::CanvasGroup>();
  // A copy of an awake popup brings its sources along.
  if (!object().GetComponent<engine::AudioSource>()) AddQuietSource(object());
  // Only the first child gets a source, and the count is checked first because a popup may have no
  // children.
  if (object().ChildCount() > 0 && !object().Child(0).GetComponent<engine::AudioSource>())
    AddQuietSource(object().Child(0));
}

// An opening slide holds still for kSlideDelay, so the position read here is still the authored
// one and not a point along the slide. The z value is not kept; ClosingSlide goes back to z 0.
void PopupAnimation::Start() {
  const Vec3 at = object().localPosition();
  initialPositionX = at.x;
  initialPositionY = at.y;
}

void PopupAnimation::OnEnable() {
  OnShow();
}

// A clip that meets a busy source is dropped, not queued: a popup closed while its opening sound
// still plays closes without a sound.
void PopupAnimation::PlaySfxSound(engine::Object* objectToHandle,
                                  const engine::AudioClipRef& clip) {
  if (!objectToHandle) return;
  auto* source = objectToHandle->GetComponent<engine::AudioSource>();
  // With sound off, a clip already playing on this source is cut short too.
  if (SoundManager::isStopTheVolume) {
    if (source) source->Stop();
    return;
  }
  if (source && !source->isPlaying()) {
    source->clip = clip;
    source->Play();
  }
}

// The old routine and tweens must be gone before new ones start, or two animations would pull at
// the same object. A style that matches no case still unlocks the buttons and plays its sound, but
// nothing moves.
void PopupAnimation::OnShow() {
  LockButtons(false);
  PlaySfxSound(&object(), openSound);
  StopAnimation();
  switch (animationType) {
    case PopupAnimationType::moveRight:
      running_ = StartRoutine(OpeningSlide());
      return;
    case PopupAnimationType::scale:
      // The size drops to zero within this call, so the content is not seen at its old size before
      // the first step.
      if (content) content->object().SetLocalScale(Flat(0));
      FadeBackground(true);
      running_ = StartRoutine(OpeningPop());
      return;
  }
}

void PopupAnimation::OnHide() {
  LockButtons(true);
  PlaySfxSound(&object(), closeSound);
  // Whatever the opening was doing stops here, so the popup always ends closed and off.
  StopAnimation();
  switch (animationType) {
    case PopupAnimationType::moveRight:
      ClosingSlide();
      return;
    case PopupAnimationType::scale:
      FadeBackground(false);
      running_ = StartRoutine(ClosingPop());
      return;
  }
}

// The test and the lock sit in one call, so of two taps in a row the first gets true and the
// second false. OnShow opens the choice again.
bool PopupAnimation::TakeChoice() {
  if (choiceTaken_) return false;
  LockButtons(true);
  return true;
}

// The flag is set even if the group is gone, so TakeChoice still refuses a second choice then.
void PopupAnimation::LockButtons(bool locked) {
  choiceTaken_ = locked;
  if (engine::CanvasGroup* group = choiceGroup_.get()) group->interactable = !locked;
}

// Both halves are needed: a stopped routine leaves its current tween running, and a killed tween
// leaves the routine free to start its next step. The tweens sit on three targets: the panel for
// slides, the content for pops and the background for fades.
void PopupAnimation::StopAnimation() {
  StopRoutine(running_);
  running_ = {};
  engine::TweenSystem& tweens = engine::Tweens(engine());
  tweens.Kill(object());
  if (content) tweens.Kill(content->object());
  if (background) tweens.Kill(*background);
}

void PopupAnimation::FadeBackground(bool shown) {
  if (!background) return;
  const engine::Color to{0, 0, 0, shown ? backgroundEndAlpha : 0};
  engine::Tweens(engine())
      .ColorTo(*background, to, engine::Motion::Shortened(ANIMATION_DURATION))
      .SetUpdate(UpdateMode::Real);
}

// Starts the tween and returns at once. The routines wait for the same length themselves, also on
// real time, so each step begins as the one before it ends.
void PopupAnimation::ScaleContent(float scale, float seconds) {
  if (content)
    engine::Tweens(engine())
        .Scale(content->object(), Flat(scale), seconds)
        .SetUpdate(UpdateMode::Real);
}

// The overshoot is added, not multiplied: an endScale of 1 peaks at 1.2 and one of 2 at 2.2. The
// last step is not waited for, so the routine ends while that tween still runs; StopAnimation
// reaches it through the content.
engine::Routine PopupAnimation::OpeningPop() {
  ScaleContent(endScale, engine::Motion::Shortened(kGrowSeconds));
  co_await WaitForSecondsRealtime{engine::Motion::Shortened(kGrowSeconds)};
  ScaleContent(endScale + kOvershoot, engine::Motion::Shortened(kBounceSeconds));
  co_await WaitForSecondsRealtime{engine::Motion::Shortened(kBounceSeconds)};
  ScaleContent(endScale, engine::Motion::Shortened(kGrowSeconds));
}

engine::Routine PopupAnimation::ClosingPop() {
  ScaleContent(endScale + kOvershoot, engine::Motion::Shortened(kGrowSeconds));
  co_await WaitForSecondsRealtime{engine::Motion::Shortened(kGrowSeconds)};
  ScaleContent(endScale, engine::Motion::Shortened(kBounceSeconds));
  co_await WaitForSecondsRealtime{engine::Motion::Shortened(kBounceSeconds)};
  ScaleContent(0, engine::Motion::Shortened(kGrowSeconds));
  co_await WaitForSecondsRealtime{engine::Motion::Shortened(kGrowSeconds)};
  // Sets the end size outright, so it does not depend on the tween having made its last move when
  // the wait ends.
  if (content) content->object().SetLocalScale(Flat(0));
  object().SetActive(false);
}

// While game time stands still the wait does not pass, and the panel stays where it is until time
// runs again.
engine::Routine PopupAnimation::OpeningSlide() {
  co_await engine::WaitForSeconds{kSlideDelay};
  engine::Tweens(engine())
      .MoveLocal(object(), {0, 0, 0}, engine::Motion::Shortened(ANIMATION_DURATION))
      .SetUpdate(UpdateMode::Real);
}

void PopupAnimation::ClosingSlide() {
  const Vec3 home{initialPositionX, initialPositionY, 0};
  // The callback holds a reference to the object and tests it when the tween ends, instead of
  // relying on this component still being there.
  engine::Ref<engine::Object> self(&object());
  engine::Tweens(engine())
      .MoveLocal(object(), home, engine::Motion::Shortened(ANIMATION_DURATION))
      .SetUpdate(UpdateMode::Real)
      .OnComplete([self] {
        if (self) self->SetActive(false);
      });
}

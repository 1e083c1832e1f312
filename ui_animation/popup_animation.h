// Popup panels: an opening animation whenever the panel is switched on, a closing one on
// request that ends with the panel off, and a sound for each.
#pragma once

#include <span>

#include "platform/operations.h"
#include "platform/present/audio_clip.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace engine {
class CanvasGroup;
class Image;
class Object;
class RectTransform;
}  // namespace engine

enum class PopupAnimationType { scale = 0, moveRight = 1 };

class PopupAnimation : public engine::WithOperations<PopupAnimation> {
 public:
  static constexpr float ANIMATION_DURATION = 0.5f;  // the background fade and each slide

  engine::Ref<engine::Image> background;       // full-screen dimmer (style scale)
  engine::Ref<engine::RectTransform> content;  // what pops in (style scale)
  PopupAnimationType animationType = PopupAnimationType::scale;
  float backgroundEndAlpha = 0.7f;
  float endScale = 1;
  // The panel's local position when it first started: where a slide goes back to.
  float initialPositionX = 0, initialPositionY = 0;
  engine::AudioClipRef openSound, closeSound;

  // Runs by itself whenever the popup's object is switched on.
  void OnShow();
  // Closes the popup; its object is switched off when the animation ends.
  void OnHide();
  // One choice per opening: the first choice taken on the panel (a continue, a purchase, a
  // give-up), or its closing, leaves every button on it doing nothing until it opens again, so
  // a second tap within the closing animation can neither pay twice nor make a second choice.
  // TakeChoice returns false when this opening's choice is already taken.
  bool TakeChoice();
  bool choiceOpen() const { return !choiceTaken_; }
  // A close button binds "OnHide".
  static std::span<const engine::Operation<PopupAnimation>> Operations();
  // Plays `clip` on the object's audio source unless sound is off or the source is busy.
  void PlaySfxSound(engine::Object* objectToHandle, const engine::AudioClipRef& clip);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void FadeBackground(bool shown);
  void StopAnimation();
  void ScaleContent(float scale, float seconds);
  engine::Routine OpeningPop();
  engine::Routine ClosingPop();
  engine::Routine OpeningSlide();
  void ClosingSlide();

  void LockButtons(bool locked);

  engine::RoutineHandle running_;
  bool choiceTaken_ = false;
  // The group that switches the panel's buttons off once its choice is taken.
  engine::Ref<engine::CanvasGroup> choiceGroup_;
};

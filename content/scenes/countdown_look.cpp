// Watches the timer and the freeze button each frame and draws what they mean; it writes none of
// their fields, so the countdown runs exactly as it would without it.
#include "content/scenes/countdown_look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level_flow/timer.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/button.h"
#include "platform/present/canvas_group.h"
#include "platform/present/image.h"
#include "platform/present/text.h"

namespace {
constexpr engine::Color kPlain{1, 1, 1, 1};
constexpr engine::Color kIce{0.62f, 0.9f, 1, 1};
constexpr engine::Color kRed{1, 0.28f, 0.25f, 1};

engine::Color Mix(engine::Color a, engine::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

float CountdownLook::freezeLeft() const {
  if (!frozen_ || freezeSeconds <= 0) return 0;
  return std::clamp(1 - frozenFor_ / freezeSeconds, 0.0f, 1.0f);
}

void CountdownLook::Start() {
  if (engine::Object* o = frost.get()) o->SetActive(false);
}

void CountdownLook::Update() {
  const float dt = engine().deltaTime();
  const engine::Button* button = freezeButton.get();
  const bool nowFrozen = button && !button->interactable;
  if (nowFrozen && !frozen_) frozenFor_ = 0;
  frozen_ = nowFrozen;
  if (frozen_) frozenFor_ += dt;
  ShowFreeze(dt);
  ShowCountdown();
}

void CountdownLook::ShowFreeze(float dt) {
  fade_ = std::clamp(fade_ + (frozen_ ? dt : -dt) / kFadeSeconds, 0.0f, 1.0f);
  engine::Object* o = frost.get();
  if (!o) return;
  const bool show = frozen_ || fade_ > 0;
  if (o->activeSelf() != show) o->SetActive(show);
  if (!show) return;
  if (engine::CanvasGroup* group = frostFade.get()) group->alpha = fade_;
  if (engine::Image* bar = timeLeft.get()) bar->SetFillAmount(freezeLeft());
}

void CountdownLook::ShowCountdown() {
  const Timer* t = timer.get();
  engine::Text* text = timeText.get();
  engine::Object* box = clock.get();
  if (!t || !text || !box) return;
  // The last seconds of a running countdown, and the 00:00 it stops at.
  warning_ = t->timeRemaining <= kWarningSeconds && (t->timerIsRunning || t->timeRemaining <= 0);
  pulse_ = warning_ ? pulse_ + engine().deltaTime() : 0;
  float grow = 0;
  engine::Color color = Mix(kPlain, kIce, fade_);
  if (warning_ && !frozen_) {
    // One beat a second, with the red strongest at the top of each beat.
    const float beat = std::sin(std::numbers::pi_v<float> * std::fmod(pulse_, 1.0f));
    grow = 0.14f * beat;
    color = Mix(Mix(kPlain, kRed, 0.7f), kRed, beat);
  }
  text->SetColor(color);
  box->SetLocalScale({1 + grow, 1 + grow, 1});
}

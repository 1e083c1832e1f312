// One smooth swell and settle, restarted by every change of the number.
#include "content/scenes/counter_pulse.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/text.h"

void CounterPulse::Start() {
  // Counts the text already there as seen, so it sets off no pulse.
  if (const engine::Text* t = counter.get()) shown_ = t->text;
}

void CounterPulse::Update() {
  const engine::Text* t = counter.get();
  engine::Object* o = icon.get();
  if (!t || !o) return;
  if (t->text != shown_) {
    shown_ = t->text;
    age_ = 0;
  }
  if (age_ >= kPulseSeconds) return;
  // The cap lands the last step on sin(pi), back at full size; halfway, at 0.175 s, the scale is
  // 1.35.
  age_ = std::min(kPulseSeconds, age_ + engine().deltaTime());
  const float s = 1 + kPulseGrowth * std::sin(std::numbers::pi_v<float> * age_ / kPulseSeconds);
  o->SetLocalScale({s, s, 1});
}

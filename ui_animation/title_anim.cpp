// Letter k of a line starts k x 0.1 s after the line's first; the second line follows the
// first after half a second.
#include "ui_animation/title_anim.h"

#include "platform/tween/tween_system.h"

namespace {

constexpr float kLetterGap = 0.1f;
constexpr float kLineGap = 0.5f;
constexpr float kFirstLineGrow = 0.3f;
constexpr float kSecondLineGrow = 0.2f;

}  // namespace

void TitleAnim::Start() {
  StartRoutine(PopIn());
}

engine::Routine TitleAnim::PopIn() {
  engine::TweenSystem& tweens = engine::Tweens(engine());
  for (const engine::Ref<engine::Object>& letter : title1) {
    if (letter) tweens.Scale(*letter, 1.0f, kFirstLineGrow);
    co_await engine::WaitForSeconds{kLetterGap};
  }
  co_await engine::WaitForSeconds{kLineGap};
  for (const engine::Ref<engine::Object>& letter : title2) {
    if (letter) tweens.Scale(*letter, 1.0f, kSecondLineGrow);
    co_await engine::WaitForSeconds{kLetterGap};
  }
}

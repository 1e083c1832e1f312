// The demo's interface animations on a loop: title letters popping in, coins flying to their
// counter in each of the three styles, a popup that pops and one that slides in, each opening
// and closing.
#pragma once

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace app {

// Seconds from the scene's start to each beat of the loop, which starts again after
// kShowcaseLoop seconds.
inline constexpr float kShowcaseCoinsAt = 1.5f;  // burst, then hop 1.5 s later, then curve
inline constexpr float kShowcaseScalePopupAt = 6.0f;
inline constexpr float kShowcaseSlidePopupAt = 8.5f;
inline constexpr float kShowcaseLoop = 11.5f;

void BuildShowcase(engine::Engine& engine, engine::Object& canvas);

}  // namespace app

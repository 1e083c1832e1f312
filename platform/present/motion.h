// The player's "Reduce motion" choice, for what moves only for show: popups pop and slide in a
// fifth of their time, the shelf's wobble and the win's confetti stay still. Nothing the game
// decides, nor when, reads it.
#pragma once

namespace engine {

class Motion {
 public:
  static constexpr float kReducedShare = 0.2f;

  static bool Reduced();
  static void SetReduced(bool reduced);
  // `seconds` of a decorative movement, shortened when motion is reduced.
  static float Shortened(float seconds) { return Reduced() ? seconds * kReducedShare : seconds; }
};

}  // namespace engine

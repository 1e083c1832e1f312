// The wait between the last clear and the win panel, filled: a ribbon with the praise drops in,
// confetti rains and then bursts over the board with the win burst, and a big star pops and flies
// to the star counter. It only watches the game controller and its win panel; the win keeps its
// timing.
#pragma once

#include <array>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace engine {
class Image;
class Object;
class RectTransform;
}  // namespace engine

class WinCelebration : public engine::Component {
 public:
  static constexpr int kConfetti = 60;       // pooled when the scene is built
  static constexpr float kBurstAt = 1;       // the win burst, one second after the last clear
  static constexpr float kCannonsAt = 2.3f;  // a second volley, from the bottom corners
  static constexpr float kEndsAt = 7.5f;     // the last confetti has fallen by then

  // Everything below hangs under `root`, switched on only for the celebration, so the frames of
  // play do not walk it. Within it the pictures are shown and hidden one by one, never by
  // switching objects, which would allocate in the middle of the celebration.
  engine::Ref<engine::Object> root;
  engine::Ref<engine::Image> ribbon;
  engine::Ref<engine::Image> praise;  // on the ribbon
  engine::Ref<engine::Image> flash;   // the glow that bursts over the board
  engine::Ref<engine::Image> bigStar;
  engine::Ref<engine::RectTransform> starTarget;  // the heads-up star counter
  std::array<engine::Ref<engine::Image>, kConfetti> confetti;
  // Twinkling round the ribbon, each in its own rhythm.
  static constexpr int kSparkles = 8;
  std::array<engine::Ref<engine::Image>, kSparkles> sparkles;
  engine::Vec2 centre;  // the board's middle, screen pixels
  float ribbonY = 0;    // where the ribbon rests
  float screenHeight = 1920;

  // Seconds since the win sequence began; below 0 before it.
  float age() const { return age_; }

  void Start() override;
  void Update() override;

 private:
  struct Piece {
    engine::Vec2 at, velocity;
    float spin = 0, phase = 0, delay = 0;
    bool burst = false;
  };
  void Begin();
  void ShowRibbon(float dt);
  void ShowFlash();
  void ShowStar();
  void MoveConfetti(float dt);
  void Twinkle();
  void HideAll();

  float age_ = -1;
  float ribbonOut_ = 0;  // 0 while it shows, 1 once it has left for the panel
  std::array<Piece, kConfetti> pieces_{};
};

// A burst of small coloured sprites flying out from the object, fading from one colour to another.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/present/picture.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::ParticleSystem;
  // The authored burst.
  int count = 20;
  float lifetime = 0.6f;  // seconds of game time
  float speed = 3;        // world units per second
  float size = 0.15f;     // world units
  Color startColor;
  Color endColor{1, 1, 1, 0};
  PictureRef particle;           // none: plain squares
  bool destroyOnFinish = false;  // the effect's object goes when the burst is over
  bool playOnAwake = false;      // plays whenever it becomes live
  std::string sortingLayerName = "Draging";
  int sortingOrder = 0;

  void Play();
  // Ends the burst at once; like a burst running out, it counts as finished.
  void Stop();
  bool isPlaying() const { return playing_; }

  struct Particle {
    Vec3 position;  // world
    Vec3 velocity;
    float age = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour a particle shows at its age.
  Color ColorAt(float age) const;

  // Moves the burst on by `seconds` of game time; the animation system calls it.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Finish();
  std::vector<Particle> particles_;
  bool playing_ = false;
};

}  // namespace engine

// Particle bursts: every particle leaves the object's position in a random direction at the
// authored speed and fades over its lifetime.
#include "platform/present/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/present/animation_system.h"
#include "platform/random.h"

namespace engine {

void ParticleSystem::Play() {
  particles_.clear();
  // A negative count becomes zero, since the cast for reserve would turn it into a huge size.
  const int n = std::max(0, count);
  particles_.reserve(std::size_t(n));
  const Vec3 origin = object().WorldPosition();
  for (int i = 0; i < n; ++i) {
    const float angle = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed, 0}, 0});
  }
  playing_ = true;
  // An empty burst, or a lifetime that is zero, negative or not-a-number, finishes inside Play, so
  // with destroyOnFinish the object is given to Destroy at once.
  if (n == 0 || !(lifetime > 0)) Finish();
}

void ParticleSystem::Stop() {
  // A second Stop, or one after the burst ran out, must not reach Finish and ask for the object's
  // destruction again.
  if (!playing_) return;
  particles_.clear();
  Finish();
}

Color ParticleSystem::ColorAt(float age) const {
  // Without a positive lifetime the end colour shows and nothing is divided by zero; age 0.25 of
  // 0.5 gives t 0.5, midway between the colours.
  const float t = lifetime > 0 ? std::clamp(age / lifetime, 0.0f, 1.0f) : 1;
  auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g),
          mix(startColor.b, endColor.b), mix(startColor.a, endColor.a)};
}

void ParticleSystem::Advance(float seconds) {
  if (!playing_) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.position = p.position + p.velocity * seconds;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
  if (particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  particles_.clear();
  playing_ = false;
  if (destroyOnFinish) engine().Destroy(object());
}

void ParticleSystem::OnEnable() {
  engine().Get<AnimationSystem>().Add(*this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  engine().Get<AnimationSystem>().Remove(*this);
}

}  // namespace engine

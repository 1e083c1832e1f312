// Animation states: keyframed properties of one object over time, with named events.
#pragma once

#include <string>
#include <vector>

namespace engine {

enum class AnimatedProperty { PositionX, PositionY, Scale, Alpha, OrthographicSize };

struct Keyframe {
  float time = 0, value = 0;
};

struct AnimationTrack {
  AnimatedProperty property = AnimatedProperty::PositionX;
  std::vector<Keyframe> keys;  // in time order; linear between keys, held outside them
  float Sample(float time) const;
};

struct AnimationEvent {
  float time = 0;
  std::string operation;  // called on every component of the animated object
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;
};

}  // namespace engine

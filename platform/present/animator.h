// Plays named animation states on its own object, stepped on game time after routines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/present/animation_clip.h"

namespace engine {

class Animator : public Component {
 public:
  void AddState(AnimationClip clip);
  // Starts the state from its beginning; an unknown name logs an error and changes nothing.
  void Play(std::string_view stateName);
  std::string currentState() const;
  float stateTime() const { return time_; }
  // The current state's length in seconds; 0 when none plays.
  float currentLength() const;

  // Moves the current state on by `seconds`; the animation system calls it while live.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const AnimationClip& clip, float time);
  // False when an operation stopped this animator or played another state.
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeFrom,
                  int generation);
  void CallEvent(const std::string& operation);

  std::vector<AnimationClip> states_;
  int current_ = -1;
  float time_ = 0;
  bool fresh_ = false;  // just played: events at its first instant are still due
  int generation_ = 0;  // counts Play calls, so an event that plays another state ends the pass
};

}  // namespace engine

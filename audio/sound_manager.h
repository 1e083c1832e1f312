// The game's one sound service: the effect clips and sources every screen plays through.
#pragma once

#include "platform/component.h"
#include "platform/present/audio_clip.h"
#include "platform/ref.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Component {
 public:
  // The surviving manager; a later copy removes itself when it is created.
  static engine::Ref<SoundManager> Instance;
  static bool isStopTheVolume;  // true: sound effects are off

  engine::AudioClipRef pick;                         // a goods item is picked up
  engine::AudioClipRef drop;                         // a goods item is dropped
  engine::AudioClipRef modelDone;                    // three like goods on a rack are cleared
  engine::AudioClipRef lvlComplete;                  // a level is won
  engine::Ref<engine::AudioSource> gameplaySource1;  // board and level sounds

  void Awake() override;

  // Plays `clip` on `objectToHandle`; `overrideIt` restarts a source that is already playing.
  void PlaySfx(engine::AudioSource* objectToHandle, const engine::AudioClipRef& clip,
               bool overrideIt);
};

// Plays a clip on its object: the game's music and effects go through these.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/present/audio_backend.h"
#include "platform/present/audio_clip.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1;
  bool playOnAwake = false;

  AudioSource() = default;
  // A copy plays nothing yet.
  AudioSource(const AudioSource& o);

  // Starts `clip` from the beginning, stopping what this source played before.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Whether the current `clip` is playing: assigning another clip stops the source.
  bool isPlaying() const;
  // Plays a clip once over whatever plays, leaving `clip` and isPlaying alone.
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1);

  // The audio system keeps a playing source's voice in step with its fields each frame.
  void Sync();
  // The backend was swapped: the voices it held are gone.
  void ForgetVoices();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay() const;

  VoiceId voice_ = 0;
  const AudioClip* playingClip_ = nullptr;
  float sentVolume_ = 1;
  bool sentLoop_ = false;
  std::vector<VoiceId> oneShots_;
};

}  // namespace engine

// Sound through SDL's audio device. Without a device the game goes on in silence: one log line,
// and voices still run their length so the game sees sounds start and end as usual.
#pragma once

#include <memory>

#include "platform/present/audio_backend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  bool hasDevice() const;

  VoiceId Play(const AudioClipRef& clip, bool loop, float volume) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(long frame, float seconds) override;
  void SetPaused(bool paused) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// The headless audio backend: plays nothing, records every play and stop so tests can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/present/audio_backend.h"

namespace engine {

struct AudioEvent {
  enum class Kind { Play, Stop };
  Kind kind = Kind::Play;
  std::string clip;  // the clip's name
  float volume = 1;
  long frame = 0;  // the engine frame it happened in
  bool loop = false;
  VoiceId voice = 0;
};

class RecordingAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const AudioClipRef& clip, bool loop, float volume) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(long frame, float seconds) override;

  const std::vector<AudioEvent>& events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // How many times a clip of that name was started.
  int PlayCount(std::string_view clip) const;
  // The voices playing now, by clip name (one entry per voice).
  std::vector<std::string> Playing() const;
  float Volume(VoiceId voice) const;
  bool Loops(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id;
    AudioClipRef clip;
    bool loop;
    float volume;
    float played;  // seconds
  };
  const Voice* Find(VoiceId id) const;
  std::vector<Voice> voices_;
  std::vector<AudioEvent> events_;
  long frame_ = 0;
  VoiceId next_ = 1;
};

}  // namespace engine

// The headless audio backend: records every play and stop so tests can read them, and, when
// asked, renders what a device would have heard through the same mixer, for tests that listen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/present/audio_backend.h"
#include "platform/present/voice_mixer.h"

namespace engine {

struct AudioEvent {
  // Pause and Resume: the whole sound held under a cover and let go (no clip, no voice).
  enum class Kind { Play, Stop, Pause, Resume };
  Kind kind = Kind::Play;
  std::string clip;  // the clip's name
  float volume = 1;
  // The engine frame it happened in: a change made in frame N is heard from the end of frame
  // N's share of sound on; a pause or resume, made before a frame's sound, carries the frame
  // before.
  long frame = 0;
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
  // Voices hold their place while paused; the rendering fades out and stays silent.
  void SetPaused(bool paused) override;

  // From now on, each Advance mixes its length of sound at `rate` into rendered(): stereo,
  // interleaved. Voices started before this call are not heard.
  void RenderAt(int rate);
  const std::vector<float>& rendered() const { return rendered_; }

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
    VoiceId mixed;  // its voice in the rendering mixer, 0 when not rendering
  };
  const Voice* Find(VoiceId id) const;
  void Render(float seconds);
  std::vector<Voice> voices_;
  std::vector<AudioEvent> events_;
  long frame_ = 0;
  VoiceId next_ = 1;
  bool paused_ = false;
  bool rendering_ = false;
  VoiceMixer mixer_;
  double owed_ = 0;  // output frames not yet rendered (a fraction of one)
  std::vector<float> rendered_;
};

}  // namespace engine

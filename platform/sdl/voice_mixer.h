// The voices of the sound device and how they sum into one stereo stream. Holds no lock and
// knows nothing of SDL: the device backend guards it and calls Mix from its audio thread.
#pragma once

#include <vector>

#include "platform/present/audio_backend.h"

namespace engine {

class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRate = 44100);

  int outputRate() const { return outputRate_; }
  void SetOutputRate(int rate) { outputRate_ = rate > 0 ? rate : 44100; }

  // A clip with no samples or rate plays nothing and gets no voice.
  VoiceId Play(const AudioClipRef& clip, bool loop, float volume);
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;

  // Adds `frames` stereo frames (interleaved left, right) into `out`, which the caller has
  // cleared, and moves every voice on. Allocates nothing: safe on the audio thread.
  void Mix(float* out, int frames);
  // Moves every voice on by `seconds` without sound: for when there is no device.
  void Skip(double seconds);
  // Lets go of finished voices and their clips; main thread only, as it may free memory.
  void DropFinished();

 private:
  struct Voice {
    VoiceId id;
    AudioClipRef clip;
    bool loop;
    float volume;
    double position;  // in the clip's frames
    bool finished;
  };
  // The clip frames one output frame covers.
  double Step(const Voice& v) const;
  void Advance(Voice& v, double clipFrames) const;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  int outputRate_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine

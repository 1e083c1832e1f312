// The voices of the sound device and how they sum into one stereo stream. Holds no lock and
// knows nothing of SDL: the device backend guards it and calls Mix from its audio thread.
//
// Nothing jumps: a stopped voice fades out over a few milliseconds, a volume change glides
// there as fast, and the sum goes through a limiter instead of being clipped, so overlapping
// effects and a cut-off chime make no clicks.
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

  // The time a stopped voice takes to fall silent, and a volume change to arrive.
  static constexpr double kRampSeconds = 0.005;
  // The loudest the output gets; louder sums are turned down, then let back up over
  // kLimiterRelease seconds.
  static constexpr float kCeiling = 0.98f;
  static constexpr double kLimiterRelease = 0.08;

  // Adds `frames` stereo frames (interleaved left, right) into `out`, which the caller has
  // cleared, and moves every voice on. Allocates nothing: safe on the audio thread.
  void Mix(float* out, int frames);
  // Moves every voice on by `seconds` without sound: for when there is no device. A stopped
  // voice has nothing left to fade.
  void Skip(double seconds);
  // Lets go of finished voices and their clips; main thread only, as it may free memory.
  void DropFinished();

 private:
  struct Voice {
    VoiceId id;
    AudioClipRef clip;
    bool loop;
    float volume;     // where the gain is going
    float gain;       // the gain of the last frame mixed
    double position;  // in the clip's frames
    bool stopped;     // asked to stop: fading out, no longer playing for the game
    bool finished;    // silent and done
  };
  // The clip frames one output frame covers.
  double Step(const Voice& v) const;
  void Advance(Voice& v, double clipFrames) const;
  void MixVoice(Voice& v, float* out, int frames) const;
  void Limit(float* out, int frames);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  int outputRate_;
  float limiterGain_ = 1;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine

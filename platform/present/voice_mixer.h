// The voices of the sound device and how they sum into one stereo stream. Holds no lock and
// knows nothing of SDL: the device backend guards it and calls Mix from its audio thread, and
// the recording backend renders through it for tests.
//
// Nothing jumps: a stopped voice fades out over 30 ms, so does the whole sum when the game is
// paused (and fades back in on resume), a volume change glides over a few milliseconds, and
// the sum goes through a limiter instead of being clipped, so overlapping effects, a cut-off
// chime and an advert covering the game make no clicks. A voice whose clip a worker is still
// making waits silently at its start until the samples are there.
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

  // Holds every voice where it is, fading the sum out (true) or back in (false).
  void SetPaused(bool paused) { paused_ = paused; }

  // The time a volume change takes to arrive.
  static constexpr double kRampSeconds = 0.005;
  // The time a stopped voice, and the whole sum at a pause or resume, takes to fade.
  static constexpr double kFadeSeconds = 0.03;
  // The loudest the output gets; louder sums are turned down, then let back up over
  // kLimiterRelease seconds.
  static constexpr float kCeiling = 0.88f;  // -1.1 dBFS
  static constexpr double kLimiterRelease = 0.08;

  // Adds `frames` stereo frames (interleaved left, right) into `out`, which the caller has
  // cleared, and moves every voice on. Allocates nothing: safe on the audio thread.
  void Mix(float* out, int frames);
  // Moves every voice on by `seconds` without sound: for when there is no device. A stopped
  // voice has nothing left to fade; a paused mixer moves nothing.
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
  // The limiter and the pause fade, applied to the sum.
  void Limit(float* out, int frames);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  int outputRate_;
  float limiterGain_ = 1;
  float masterGain_ = 1;  // 0 while paused, after the fade
  bool paused_ = false;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine

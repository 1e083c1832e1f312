// Linear-interpolated resampling from each clip's rate to the device's, ramped gains, a limiter,
// and a fade of the whole sum at a pause.
#include "platform/present/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {
  voices_.reserve(32);
}

VoiceId VoiceMixer::Play(const AudioClipRef& clip, bool loop, float volume) {
  // A promised clip has its rate, channels and length already; only its samples may be late.
  if (!clip || clip->channels <= 0 || clip->sampleRate <= 0 || clip->frames() == 0) return 0;
  const VoiceId id = next_++;
  const float v = std::max(0.0f, volume);
  voices_.push_back(Voice{id, clip, loop, v, v, 0.0, false, false});
  return id;
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice); v && !v->stopped) v->volume = std::max(0.0f, volume);
}

void VoiceMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void VoiceMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    v->stopped = true;
    v->volume = 0;
  }
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->finished && !v->stopped;
}

double VoiceMixer::Step(const Voice& v) const {
  return double(v.clip->sampleRate) / double(outputRate_);
}

void VoiceMixer::Advance(Voice& v, double clipFrames) const {
  const double length = double(v.clip->frames());
  v.position += clipFrames;
  if (v.position < length) return;
  if (v.loop)
    v.position = std::fmod(v.position, length);
  else
    v.finished = true;
}

void VoiceMixer::MixVoice(Voice& v, float* out, int frames) const {
  const AudioClip& clip = *v.clip;
  if (clip.Pending()) {
    if (v.stopped) v.finished = true;  // stopped before a sample was heard: nothing to fade
    return;
  }
  const std::size_t channels = std::size_t(clip.channels);
  const std::size_t length = clip.frames();
  const double step = Step(v);
  const float ramp = float(1.0 / ((v.stopped ? kFadeSeconds : kRampSeconds) * outputRate_));
  for (int i = 0; i < frames && !v.finished; ++i) {
    const std::size_t at = std::size_t(v.position);
    const float t = float(v.position - double(at));
    // The next frame for interpolation: the loop's start when looping (no gap at the seam),
    // else silence.
    const std::size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : length);
    auto sample = [&](std::size_t ch) {
      const float a = clip.samples[at * channels + ch];
      const float b = next < length ? clip.samples[next * channels + ch] : 0.0f;
      return a + (b - a) * t;
    };
    if (v.gain < v.volume)
      v.gain = std::min(v.volume, v.gain + ramp);
    else if (v.gain > v.volume)
      v.gain = std::max(v.volume, v.gain - ramp);
    const float left = sample(0);
    const float right = channels > 1 ? sample(1) : left;
    out[2 * i] += left * v.gain;
    out[2 * i + 1] += right * v.gain;
    if (v.stopped && v.gain <= 0) {
      v.finished = true;
      break;
    }
    Advance(v, step);
  }
}

// A peak limiter: the gain drops at once to keep a loud frame at the ceiling and comes back
// up smoothly, so a pile-up of effects gets quieter for a moment instead of distorting. The
// pause fade rides on the same pass.
void VoiceMixer::Limit(float* out, int frames) {
  const float release = float(1.0 - std::exp(-1.0 / (kLimiterRelease * outputRate_)));
  const float fade = float(1.0 / (kFadeSeconds * outputRate_));
  const float target = paused_ ? 0.0f : 1.0f;
  for (int i = 0; i < frames; ++i) {
    float& left = out[2 * i];
    float& right = out[2 * i + 1];
    const float peak = std::max(std::fabs(left), std::fabs(right));
    limiterGain_ += (1.0f - limiterGain_) * release;
    if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    if (masterGain_ != target)
      masterGain_ = paused_ ? std::max(0.0f, masterGain_ - fade) : std::min(1.0f, masterGain_ + fade);
    left *= limiterGain_ * masterGain_;
    right *= limiterGain_ * masterGain_;
  }
}

void VoiceMixer::Mix(float* out, int frames) {
  // Paused and faded out: every voice holds its place until the resume.
  if (paused_ && masterGain_ <= 0) return;
  for (Voice& v : voices_)
    if (!v.finished) MixVoice(v, out, frames);
  Limit(out, frames);
}

void VoiceMixer::Skip(double seconds) {
  for (Voice& v : voices_) {
    if (v.stopped) v.finished = true;
    if (!v.finished && !paused_) Advance(v, seconds * v.clip->sampleRate);
  }
}

void VoiceMixer::DropFinished() {
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

}  // namespace engine

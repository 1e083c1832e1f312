// Linear-interpolated resampling from each clip's rate to the device's, summed and clipped.
#include "platform/sdl/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a list of playing voices and adds them into a stereo buffer, each read at its own
// fractional position in its clip. Play appends a voice, and Mix or Skip moves it on through
// Advance, which wraps or finishes it. Finished voices stay listed but silent until DropFinished
// removes them, so mixing never releases a clip.
VoiceMixer::VoiceMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {
  voices_.reserve(32);
}

VoiceId VoiceMixer::Play(const AudioClipRef& clip, bool loop, float volume) {
  // These checks keep later code from dividing by a zero length; ids start at 1, so 0 can mean no
  // voice.
  if (!clip || clip->channels <= 0 || clip->sampleRate <= 0 || clip->frames() == 0) return 0;
  const VoiceId id = next_++;
  voices_.push_back(Voice{id, clip, loop, std::max(0.0f, volume), 0.0, false});
  return id;
}

void VoiceMixer::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->volume = std::max(0.0f, volume);
}

void VoiceMixer::SetLoop(VoiceId voice, bool loop) {
  if (Voice* v = Find(voice)) v->loop = loop;
}

void VoiceMixer::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) v->finished = true;
}

bool VoiceMixer::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->finished;
}

double VoiceMixer::Step(const Voice& v) const {
  // A 22050 Hz clip on a 44100 Hz device moves 0.5 clip frames per output frame.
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

void VoiceMixer::Mix(float* out, int frames) {
  for (Voice& v : voices_) {
    if (v.finished) continue;
    const AudioClip& clip = *v.clip;
    const std::size_t channels = std::size_t(clip.channels);
    const std::size_t length = clip.frames();
    const double step = Step(v);
    for (int i = 0; i < frames && !v.finished; ++i) {
      // An unfinished voice's position is below its length, so `at` is a valid frame; position
      // 2.25 gives frame 2 and t = 0.25.
      const std::size_t at = std::size_t(v.position);
      const float t = float(v.position - double(at));
      // The next frame for interpolation: the loop's start when looping, else silence.
      const std::size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : length);
      auto sample = [&](std::size_t ch) {
        const float a = clip.samples[at * channels + ch];
        const float b = next < length ? clip.samples[next * channels + ch] : 0.0f;
        return a + (b - a) * t;
      };
      const float left = sample(0);
      const float right = channels > 1 ? sample(1) : left;
      out[2 * i] += left * v.volume;
      out[2 * i + 1] += right * v.volume;
      Advance(v, step);
    }
  }
  // Clamped only after all voices are in: 0.8 + 0.7 - 0.6 gives 0.9, where clamping along the way
  // would give 0.4.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void VoiceMixer::Skip(double seconds) {
  for (Voice& v : voices_)
    if (!v.finished) Advance(v, seconds * v.clip->sampleRate);
}

void VoiceMixer::DropFinished() {
  std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

// The pointer holds only until Play or DropFinished changes the list.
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

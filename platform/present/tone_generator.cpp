// The sound generator: simple waves and shapes, enough for clicks, drops, chimes and music loops.
#include "platform/present/tone_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/random.h"

namespace engine::tone {
namespace {

// Generators turn a duration into a frame count, take a zeroed clip of that length and fill it;
// the shaping functions then rewrite a clip in place, while Mix and Concat build a new one. Zero,
// negative or NaN seconds, or a rate of zero or less, give an empty clip. Order matters, since
// Gain and Mix clamp to -1..1 and lowering the level afterwards does not bring back a cut peak.
std::size_t FrameCount(float seconds, int sampleRate) {
  if (!(seconds > 0) || sampleRate <= 0) return 0;
  return std::size_t(std::lround(double(seconds) * sampleRate));
}

// One period of the wave at phase 0..1.
float Wave(Waveform wave, double phase) {
  switch (wave) {
    case Waveform::Sine:
      return float(std::sin(2 * std::numbers::pi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::Triangle:
      // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back the same way.
      return float(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
  }
  return 0;
}

AudioClip Empty(std::string name, int sampleRate, std::size_t frames) {
  AudioClip clip;
  clip.name = std::move(name);
  // The fallback keeps the rate positive for the divisions made with it later.
  clip.sampleRate = sampleRate > 0 ? sampleRate : 44100;
  clip.samples.assign(frames, 0.0f);
  return clip;
}

}  // namespace

AudioClip Tone(std::string name, Waveform wave, float frequency, float seconds, float amplitude,
               int sampleRate) {
  return Sweep(std::move(name), wave, frequency, frequency, seconds, amplitude, sampleRate);
}

AudioClip Sweep(std::string name, Waveform wave, float fromHz, float toHz, float seconds,
                float amplitude, int sampleRate) {
  AudioClip clip = Empty(std::move(name), sampleRate, FrameCount(seconds, sampleRate));
  const double rate = clip.sampleRate;
  const double n = double(clip.samples.size());
  double phase = 0;
  for (std::size_t i = 0; i < clip.samples.size(); ++i) {
    clip.samples[i] = amplitude * Wave(wave, phase);
    // Accumulating the phase keeps a glide free of clicks.
    const double hz = fromHz + (toHz - fromHz) * (double(i) / n);
    // Phase counts periods, so 441 Hz at 44100 adds 0.01 a sample and repeats every 100 samples.
    phase += hz / rate;
    // Wave expects a phase within one period, so whole periods are dropped and the fraction
    // carries on.
    phase -= std::floor(phase);
  }
  return clip;
}

AudioClip Noise(std::string name, float seconds, float amplitude, int sampleRate) {
  AudioClip clip = Empty(std::move(name), sampleRate, FrameCount(seconds, sampleRate));
  // Each sample takes one draw from the shared stream, so a different clip length shifts all later
  // draws.
  for (float& s : clip.samples) s = amplitude * Random::Range(-1.0f, 1.0f);
  return clip;
}

AudioClip Silence(std::string name, float seconds, int sampleRate) {
  return Empty(std::move(name), sampleRate, FrameCount(seconds, sampleRate));
}

void LinearEnvelope(AudioClip& clip, float attack, float release) {
  const double rate = clip.sampleRate;
  const std::size_t n = clip.samples.size();
  const double a = std::max(0.0, double(attack) * rate);
  const double r = std::max(0.0, double(release) * rate);
  for (std::size_t i = 0; i < n; ++i) {
    double g = 1;
    if (a > 0 && double(i) < a) g = std::min(g, double(i) / a);
    // The last sample has distance 0 and so ends silent when there is a release. Where the two
    // ramps overlap, the smaller gain wins.
    const double fromEnd = double(n - 1 - i);
    if (r > 0 && fromEnd < r) g = std::min(g, fromEnd / r);
    clip.samples[i] = float(clip.samples[i] * g);
  }
}

void ExponentialDecay(AudioClip& clip, float halfLife) {
  if (!(halfLife > 0)) return;
  // Multiplying by this once per sample reaches one half after halfLife * sampleRate samples: 0.1
  // s at 44100 takes 4410.
  const double perSample = std::exp2(-1.0 / (double(halfLife) * clip.sampleRate));
  double g = 1;
  for (float& s : clip.samples) {
    s = float(s * g);
    g *= perSample;
  }
}

void Gain(AudioClip& clip, float factor) {
  for (float& s : clip.samples) s = std::clamp(s * factor, -1.0f, 1.0f);
}

AudioClip Mix(std::string name, const AudioClip& a, const AudioClip& b) {
  // Nothing is resampled, so b keeps its pitch and length only if its rate equals a's.
  AudioClip out =
      Empty(std::move(name), a.sampleRate, std::max(a.samples.size(), b.samples.size()));
  for (std::size_t i = 0; i < out.samples.size(); ++i) {
    const float x = i < a.samples.size() ? a.samples[i] : 0;
    const float y = i < b.samples.size() ? b.samples[i] : 0;
    out.samples[i] = std::clamp(x + y, -1.0f, 1.0f);
  }
  return out;
}

AudioClip Concat(std::string name, const AudioClip& a, const AudioClip& b) {
  AudioClip out = Empty(std::move(name), a.sampleRate, 0);
  out.samples.reserve(a.samples.size() + b.samples.size());
  out.samples.insert(out.samples.end(), a.samples.begin(), a.samples.end());
  out.samples.insert(out.samples.end(), b.samples.begin(), b.samples.end());
  return out;
}

}  // namespace engine::tone

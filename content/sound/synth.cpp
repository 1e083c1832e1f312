// The synthesiser: every timbre is a few sine partials with their own decay, so nothing aliases.
#include "content/sound/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Partial {
  double ratio;
  double level;
  double decayScale;  // the partial's decay as a share of the note's
};

struct Voice {
  std::array<Partial, 4> partials;
  double attack;  // seconds
  double decay;   // seconds to fall by e
};

Voice VoiceOf(Timbre timbre) {
  switch (timbre) {
    case Timbre::Sine:
      return {{{{1, 1, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}}, 0.004, 0.2};
    case Timbre::Bell:
      return {{{{1, 1, 1}, {2.0, 0.4, 0.6}, {3.01, 0.18, 0.4}, {4.2, 0.1, 0.25}}}, 0.002, 0.35};
    case Timbre::Mallet:
      return {{{{1, 1, 1}, {3.93, 0.22, 0.25}, {9.6, 0.05, 0.1}, {0, 0, 1}}}, 0.002, 0.22};
    case Timbre::Pluck:
      return {{{{1, 1, 1}, {2, 0.45, 0.5}, {3, 0.2, 0.35}, {4, 0.08, 0.25}}}, 0.003, 0.3};
    case Timbre::Pad:
      return {{{{1, 1, 1}, {2, 0.18, 1}, {3, 0.08, 1}, {1.005, 0.6, 1}}}, 0.25, 3.0};
    case Timbre::Bass:
      return {{{{1, 1, 1}, {2, 0.35, 0.6}, {3, 0.08, 0.4}, {0, 0, 1}}}, 0.006, 0.5};
  }
  return VoiceOf(Timbre::Sine);
}

// Noise as a pure function of the sample index: fixed from run to run, and it leaves the game's
// one random generator untouched, so loading sounds never shifts a seeded run.
double HashNoise(std::uint32_t i) {
  std::uint32_t h = i * 0x9E3779B1u + 0x7F4A7C15u;
  h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
  h = (h ^ (h >> 12)) * 0x297A2D39u;
  h ^= h >> 15;
  return double(h) / 2147483647.5 - 1.0;
}

}  // namespace

float Pitch(int midiNote) {
  return float(440.0 * std::exp2(double(midiNote - 69) / 12.0));
}

engine::ClipShape ShapeOf(float seconds, int sampleRate) {
  const int rate = std::max(sampleRate, 8000);
  return {rate, 1, std::size_t(std::lround(std::max(double(seconds), 0.0) * rate))};
}

Synth::Synth(float seconds, int sampleRate)
    : sampleRate_(std::max(sampleRate, 8000)),
      buffer_(std::size_t(std::lround(std::max(double(seconds), 0.0) * sampleRate_)), 0.0) {}

std::size_t Synth::Frame(float seconds) const {
  return std::size_t(std::lround(std::max(double(seconds), 0.0) * sampleRate_));
}

void Synth::Play(const Note& note) {
  const Voice voice = VoiceOf(note.timbre);
  const double decay = note.decay > 0 ? note.decay : voice.decay;
  const std::size_t first = Frame(note.start);
  const std::size_t count =
      std::min(Frame(note.length), buffer_.size() - std::min(first, buffer_.size()));
  if (count == 0) return;
  const double rate = sampleRate_;
  const double from = note.frequency, to = note.glideTo > 0 ? note.glideTo : note.frequency;
  // A short release at the note's end keeps even cut-off notes free of clicks.
  const double release = std::min(0.03, double(count) / rate * 0.3);
  // Attack and release as gains per frame: the same for every partial, and 1 between them.
  const double attackStep = 1.0 / (voice.attack * rate), releaseStep = 1.0 / (release * rate);
  auto shape = [&](std::size_t i) {
    return std::min(1.0, double(i) * attackStep) * std::min(1.0, double(count - i) * releaseStep);
  };
  const std::size_t attackEnd = std::min(count, std::size_t(std::ceil(voice.attack * rate)));
  const std::size_t releaseStart =
      std::max(attackEnd, count - std::min(count, std::size_t(std::ceil(release * rate))));
  double* out = buffer_.data() + first;
  for (const Partial& p : voice.partials) {
    if (p.level <= 0) continue;
    if (std::max(from, to) * p.ratio >= rate * 0.45) continue;  // above what the rate can carry
    const double level = note.volume * p.level;
    const double fall = std::exp(-1.0 / (decay * p.decayScale * rate));
    double env = level;
    if (to == from) {
      // A steady pitch: the partial turns as a phasor, one rotation per frame, which costs a
      // few multiplications where a sine and an exponential would cost far more. Music beds
      // are a minute or two of these.
      const double step = kTwoPi * from * p.ratio / rate;
      const double wr = std::cos(step), wi = std::sin(step);
      double re = 1, im = 0;
      auto turn = [&] {
        const double r = re * wr - im * wi;
        im = re * wi + im * wr;
        re = r;
        env *= fall;
      };
      std::size_t i = 0;
      for (; i < attackEnd; ++i, turn()) out[i] += env * im * shape(i);
      while (i < releaseStart) {
        const std::size_t end = std::min(releaseStart, i + 1024);
        for (; i < end; ++i, turn()) out[i] += env * im;
        const double g = 1.5 - 0.5 * (re * re + im * im);  // back onto the unit circle
        re *= g;
        im *= g;
      }
      for (; i < count; ++i, turn()) out[i] += env * im * shape(i);
      continue;
    }
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const double hz = (from + (to - from) * (double(i) / double(count))) * p.ratio;
      out[i] += env * std::sin(kTwoPi * phase) * shape(i);
      phase += hz / rate;
      phase -= std::floor(phase);
      env *= fall;
    }
  }
}

void Synth::Noise(float start, float length, float volume, float brightness, float decay) {
  const std::size_t first = Frame(start);
  const std::size_t count =
      std::min(Frame(length), buffer_.size() - std::min(first, buffer_.size()));
  const double smooth = 1.0 - std::clamp(double(brightness), 0.02, 1.0);
  const double rate = sampleRate_;
  double low = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / rate;
    const double left = double(count - i) / rate;
    low = low * smooth + HashNoise(std::uint32_t(first + i)) * (1 - smooth);
    const double env = std::min(1.0, t / 0.001) * std::min(1.0, left / 0.005) *
                       std::exp(-t / std::max(double(decay), 1e-4));
    buffer_[first + i] += volume * env * low;
  }
}

engine::AudioClip Synth::Finish(std::string name, float peak, float drive) {
  double loudest = 0;
  for (double s : buffer_) loudest = std::max(loudest, std::fabs(s));
  if (drive > 0 && loudest > 0) {
    const double k = drive / loudest;
    for (double& s : buffer_) s = std::tanh(k * s);
    loudest = std::tanh(double(drive));
  }
  const double gain = loudest > 0 ? double(peak) / loudest : 0;
  const std::size_t fade = std::min(buffer_.size() / 2, std::size_t(sampleRate_ / 200));
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate_;
  clip.channels = 1;
  clip.samples.resize(buffer_.size());
  for (std::size_t i = 0; i < buffer_.size(); ++i) {
    double g = gain;
    if (i < fade) g *= double(i) / double(fade);
    const std::size_t fromEnd = buffer_.size() - 1 - i;
    if (fromEnd < fade) g *= double(fromEnd) / double(fade);
    clip.samples[i] = float(std::clamp(buffer_[i] * g, -1.0, 1.0));
  }
  return clip;
}

}  // namespace sound

// Makes every sound of the game in code: tones, noise, envelopes, mixes and joins (mono clips).
#pragma once

#include <string>

#include "platform/present/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle };

namespace tone {

AudioClip Tone(std::string name, Waveform wave, float frequency, float seconds,
               float amplitude = 0.5f, int sampleRate = 44100);
// A tone whose pitch glides linearly from one frequency to another.
AudioClip Sweep(std::string name, Waveform wave, float fromHz, float toHz, float seconds,
                float amplitude = 0.5f, int sampleRate = 44100);
// White noise, drawn from the game's one random generator.
AudioClip Noise(std::string name, float seconds, float amplitude = 0.5f, int sampleRate = 44100);
AudioClip Silence(std::string name, float seconds, int sampleRate = 44100);

// Ramps up over `attack` seconds from the start and down over `release` seconds to the end.
void LinearEnvelope(AudioClip& clip, float attack, float release);
// Decays by half every `halfLife` seconds from the start.
void ExponentialDecay(AudioClip& clip, float halfLife);
void Gain(AudioClip& clip, float factor);

// Sums the clips sample by sample (as long as the longer), clamped to -1..1. Takes a's rate.
AudioClip Mix(std::string name, const AudioClip& a, const AudioClip& b);
// b after a. Takes a's rate.
AudioClip Concat(std::string name, const AudioClip& a, const AudioClip& b);

inline AudioClipRef Share(AudioClip clip) {
  return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace tone
}  // namespace engine

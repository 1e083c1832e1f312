// A small note synthesiser: timbres of decaying partials and filtered noise mixed into a mono clip.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/present/audio_clip.h"

namespace sound {

enum class Timbre { Sine, Bell, Mallet, Pluck, Pad, Bass };

struct Note {
  float start = 0;        // seconds from the clip's start
  float frequency = 440;  // Hz
  float length = 0.3f;    // seconds until the note has faded out completely
  float volume = 0.5f;
  Timbre timbre = Timbre::Sine;
  float glideTo = 0;  // Hz at the note's end; 0 keeps the pitch
  float decay = 0;    // seconds for the sound to fall by e; 0 picks the timbre's own
};

// Equal-tempered pitch of a MIDI note number (69 is A4, 440 Hz).
float Pitch(int midiNote);

// The clip a Synth of that length and rate finishes into: known before anything is played.
engine::ClipShape ShapeOf(float seconds, int sampleRate);

class Synth {
 public:
  Synth(float seconds, int sampleRate);

  int sampleRate() const { return sampleRate_; }
  float seconds() const { return float(buffer_.size()) / float(sampleRate_); }

  void Play(const Note& note);
  // A burst of noise, smoothed to a darker colour as `brightness` (0..1) falls.
  void Noise(float start, float length, float volume, float brightness, float decay);

  // Scales the loudest sample to `peak`, fades the very ends to silence so the clip starts and
  // stops (or loops) without a click, and hands the samples over. A `drive` above 0 first
  // rounds the loudest moments off softly (tanh), so a music bed can sit louder under its
  // peak without clipping.
  engine::AudioClip Finish(std::string name, float peak, float drive = 0);

 private:
  std::size_t Frame(float seconds) const;

  int sampleRate_;
  std::vector<double> buffer_;
};

}  // namespace sound

// Music beds: four bars over a I-vi-IV-V style progression, every note done before the loop ends.
#include "content/sound/music_beds.h"

#include <algorithm>
#include <array>

#include "content/sound/clip_cache.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

// Music is soft and low, so half the effects' rate keeps the loops small without losing anything.
constexpr int kMusicRate = 22050;
constexpr int kBars = 4;
constexpr int kBeatsPerBar = 4;

struct Chord {
  int root;                  // MIDI note of the bass
  std::array<int, 4> tones;  // MIDI notes of the chord, low to high
};

// Plays a note that must be over before the loop comes round again.
void PlayInLoop(Synth& s, Note note) {
  note.length = std::min(note.length, s.seconds() - note.start - 0.01f);
  if (note.length > 0.02f) s.Play(note);
}

engine::AudioClip MakeGameplay() {
  constexpr float bpm = 120, beat = 60 / bpm;
  Synth s(beat * kBeatsPerBar * kBars, kMusicRate);
  const std::array<Chord, kBars> chords{{{48, {60, 64, 67, 72}},    // C
                                         {45, {57, 60, 64, 69}},    // Am
                                         {41, {57, 60, 65, 69}},    // F
                                         {43, {59, 62, 67, 71}}}};  // G
  // Eighth-note arpeggio up and back down the chord.
  const std::array<int, 8> pattern{0, 1, 2, 3, 2, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[std::size_t(bar)];
    const float barStart = float(bar * kBeatsPerBar) * beat;
    for (int i = 0; i < 8; ++i) {
      PlayInLoop(s, {.start = barStart + float(i) * beat / 2,
                     .frequency = Pitch(c.tones[std::size_t(pattern[std::size_t(i)])] + 12),
                     .length = beat * 0.9f,
                     .volume = i % 2 == 0 ? 0.32f : 0.24f,
                     .timbre = Timbre::Mallet,
                     .decay = 0.16f});
    }
    for (int b = 0; b < kBeatsPerBar; ++b) {
      const int note = b % 2 == 0 ? c.root : c.root + 7;
      PlayInLoop(s, {.start = barStart + float(b) * beat,
                     .frequency = Pitch(note),
                     .length = beat * 0.85f,
                     .volume = 0.5f,
                     .timbre = Timbre::Bass,
                     .decay = 0.25f});
      // A soft shaker on the off-beat.
      s.Noise(barStart + (float(b) + 0.5f) * beat, 0.06f, 0.06f, 0.9f, 0.02f);
    }
  }
  return s.Finish("GameplayMusic", 0.55f);
}

engine::AudioClip MakeMenu() {
  constexpr float bpm = 100, beat = 60 / bpm;
  Synth s(beat * kBeatsPerBar * kBars, kMusicRate);
  const std::array<Chord, kBars> chords{{{48, {55, 59, 64, 67}},    // Cmaj7
                                         {45, {55, 60, 64, 67}},    // Am7
                                         {41, {57, 60, 64, 69}},    // Fmaj7
                                         {43, {55, 59, 62, 65}}}};  // G7
  const std::array<std::array<int, 4>, kBars> melody{
      {{76, 79, 76, 74}, {72, 76, 72, 71}, {69, 72, 76, 74}, {71, 74, 79, 77}}};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[std::size_t(bar)];
    const float barStart = float(bar * kBeatsPerBar) * beat;
    const float barLength = beat * kBeatsPerBar;
    for (int tone : c.tones) {
      PlayInLoop(s, {.start = barStart,
                     .frequency = Pitch(tone),
                     .length = barLength * 0.97f,
                     .volume = 0.12f,
                     .timbre = Timbre::Pad,
                     .decay = 2.5f});
    }
    PlayInLoop(s, {.start = barStart,
                   .frequency = Pitch(c.root),
                   .length = barLength * 0.9f,
                   .volume = 0.4f,
                   .timbre = Timbre::Bass,
                   .decay = 0.9f});
    for (int b = 0; b < kBeatsPerBar; ++b) {
      PlayInLoop(s, {.start = barStart + float(b) * beat,
                     .frequency = Pitch(melody[std::size_t(bar)][std::size_t(b)]),
                     .length = beat * 0.95f,
                     .volume = 0.3f,
                     .timbre = Timbre::Pluck,
                     .decay = 0.35f});
    }
  }
  return s.Finish("MenuMusic", 0.5f);
}

}  // namespace

engine::AudioClipRef MenuMusic() {
  return Cached("MenuMusic", MakeMenu);
}
engine::AudioClipRef GameplayMusic() {
  return Cached("GameplayMusic", MakeGameplay);
}

}  // namespace sound

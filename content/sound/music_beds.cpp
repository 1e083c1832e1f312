// Music beds: a minute or more per scene, in sections over their own chords, so the ear hears a
// tune go somewhere before it comes round again. Every note is over before the loop ends.
#include "content/sound/music_beds.h"

#include <algorithm>
#include <array>
#include <vector>

#include "content/sound/clip_cache.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

// Music is soft and low, so half the effects' rate keeps the beds small without losing anything.
constexpr int kMusicRate = 22050;
constexpr int kBeatsPerBar = 4;
// Levels: the menu's bed plays at full volume, the gameplay's at the manager's 0.3, so the
// gameplay bed is made about 10 dB denser and louder to sit at the same loudness in the mix
// (about -18 LUFS both), under effects that peak near -2 dBFS.
constexpr float kMenuPeak = 0.42f, kMenuDrive = 0;
constexpr float kGameplayPeak = 0.95f, kGameplayDrive = 2.0f;

struct Chord {
  int root;                  // MIDI note of the bass
  std::array<int, 4> tones;  // MIDI notes of the chord, low to high
};

// Eight bars of chords and a melody shape: the tune's building block.
struct Section {
  std::array<Chord, 8> chords;
  // Per bar, which chord tone (0-3, +4 an octave up) each beat's melody note takes; -1 rests.
  std::array<std::array<int, 4>, 8> melody;
};

constexpr Chord kC{48, {55, 59, 64, 67}};    // Cmaj7
constexpr Chord kAm{45, {55, 60, 64, 67}};   // Am7
constexpr Chord kF{41, {57, 60, 64, 69}};    // Fmaj7
constexpr Chord kG{43, {55, 59, 62, 65}};    // G7
constexpr Chord kDm{50, {53, 57, 60, 65}};   // Dm7
constexpr Chord kEm{52, {55, 59, 62, 67}};   // Em7
constexpr Chord kGs{43, {55, 60, 62, 67}};   // Gsus4
constexpr Chord kBb{46, {53, 58, 62, 65}};   // Bb, a borrowed colour for the bridge

// Plays a note that must be over before the loop comes round again.
void PlayInLoop(Synth& s, Note note) {
  note.length = std::min(note.length, s.seconds() - note.start - 0.01f);
  if (note.length > 0.02f) s.Play(note);
}

int MelodyNote(const Chord& c, int degree) {
  return c.tones[std::size_t(degree % 4)] + 12 * (1 + degree / 4);
}

// ---------------------------------------------------------------- the menu: calm, 100 bpm

constexpr float kMenuBeat = 60.0f / 100;
// A (verse), B (a lift to the subdominant), A again with the tune an octave up in places, and C,
// the bridge, which ends on the dominant that leads back to the top.
const std::array<Section, 4>& MenuForm() {
  static const std::array<Section, 4> form{{
      {{kC, kAm, kF, kG, kC, kAm, kDm, kG},
       {{{5, 6, 5, 4}, {4, 5, 4, 3}, {2, 3, 5, 4}, {3, 4, 6, 5}, {5, 6, 7, 6}, {4, 5, 4, 3},
         {2, 3, 4, -1}, {3, 2, 1, -1}}}},
      {{kF, kEm, kDm, kC, kF, kEm, kDm, kGs},
       {{{4, -1, 5, 6}, {5, -1, 4, 3}, {4, 5, 6, 5}, {4, -1, 3, -1}, {6, -1, 7, 6}, {5, 4, 3, 4},
         {5, 6, 5, 4}, {3, -1, -1, -1}}}},
      {{kC, kAm, kF, kG, kC, kAm, kDm, kG},
       {{{5, 6, 5, 4}, {7, 6, 5, 4}, {2, 3, 5, 6}, {7, 6, 5, 3}, {5, 6, 7, 6}, {4, 5, 6, 7},
         {6, 5, 4, -1}, {3, 2, 3, -1}}}},
      {{kBb, kF, kBb, kC, kDm, kAm, kBb, kG},
       {{{4, -1, -1, 5}, {4, -1, 3, -1}, {5, -1, -1, 6}, {5, -1, 4, -1}, {4, 5, 6, -1},
         {5, 4, 3, -1}, {4, -1, 5, -1}, {3, -1, -1, -1}}}},
  }};
  return form;
}

void MenuBar(Synth& s, const Chord& c, const std::array<int, 4>& melody, float start, int section) {
  const float barLength = kMenuBeat * kBeatsPerBar;
  for (int tone : c.tones) {
    PlayInLoop(s, {.start = start,
                   .frequency = Pitch(tone),
                   .length = barLength * 0.97f,
                   .volume = 0.11f,
                   .timbre = Timbre::Pad,
                   .decay = 2.5f});
  }
  PlayInLoop(s, {.start = start,
                 .frequency = Pitch(c.root),
                 .length = barLength * 0.6f,
                 .volume = 0.38f,
                 .timbre = Timbre::Bass,
                 .decay = 0.9f});
  PlayInLoop(s, {.start = start + 2.5f * kMenuBeat,
                 .frequency = Pitch(c.root + 7),
                 .length = kMenuBeat * 1.4f,
                 .volume = 0.26f,
                 .timbre = Timbre::Bass,
                 .decay = 0.6f});
  for (int b = 0; b < kBeatsPerBar; ++b) {
    const int degree = melody[std::size_t(b)];
    if (degree < 0) continue;
    PlayInLoop(s, {.start = start + float(b) * kMenuBeat,
                   .frequency = Pitch(MelodyNote(c, degree)),
                   .length = kMenuBeat * 1.3f,
                   .volume = 0.3f,
                   .timbre = Timbre::Pluck,
                   .decay = 0.4f});
  }
  // The second half lifts: soft bells answer on the off-beats.
  if (section % 2 == 1) {
    for (int b = 0; b < kBeatsPerBar; ++b) {
      PlayInLoop(s, {.start = start + (float(b) + 0.5f) * kMenuBeat,
                     .frequency = Pitch(c.tones[std::size_t((b + 2) % 4)] + 24),
                     .length = kMenuBeat,
                     .volume = 0.07f,
                     .timbre = Timbre::Bell,
                     .decay = 0.3f});
    }
  }
}

constexpr float kMenuSeconds = 4 * 8 * kBeatsPerBar * kMenuBeat;

engine::AudioClip MakeMenu() {
  Synth s(kMenuSeconds, kMusicRate);
  float at = 0;
  int section = 0;
  for (const Section& part : MenuForm()) {
    for (std::size_t bar = 0; bar < part.chords.size(); ++bar) {
      MenuBar(s, part.chords[bar], part.melody[bar], at, section);
      at += kMenuBeat * kBeatsPerBar;
    }
    ++section;
  }
  return s.Finish("MenuMusic", kMenuPeak, kMenuDrive);
}

// ---------------------------------------------------------------- gameplay: light, 120 bpm

constexpr float kPlayBeat = 60.0f / 120;
// A (marimba arpeggios over a walking bass), B (the chords move, a bell tune over stabs), A
// with the tune on top, and B again into a turnaround back to the top.
const std::array<Section, 4>& GameplayForm() {
  static const std::array<Section, 4> form{{
      {{kC, kAm, kF, kG, kC, kAm, kF, kG},
       {{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
         {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}}},
      {{kF, kG, kEm, kAm, kDm, kG, kC, kG},
       {{{4, 5, 6, -1}, {5, 4, 3, -1}, {4, 6, 5, 4}, {3, -1, 2, -1}, {4, 5, 6, 7}, {6, 5, 4, -1},
         {5, 4, 3, 2}, {3, -1, -1, -1}}}},
      {{kC, kAm, kF, kG, kC, kAm, kF, kG},
       {{{6, -1, 5, -1}, {6, 5, 4, -1}, {5, -1, 6, -1}, {7, 6, 5, -1}, {6, -1, 7, 6},
         {5, 4, 5, -1}, {4, 5, 6, -1}, {5, -1, -1, -1}}}},
      {{kF, kG, kEm, kAm, kDm, kG, kBb, kG},
       {{{4, 5, 6, -1}, {5, 4, 3, -1}, {4, 6, 5, 4}, {3, -1, 2, -1}, {4, 5, 6, 7}, {6, 5, 4, -1},
         {4, -1, 5, -1}, {3, 4, 5, 6}}}},
  }};
  return form;
}

void GameplayBar(Synth& s, const Chord& c, const std::array<int, 4>& melody, float start,
                 int section) {
  // Eighth-note arpeggio up and back down the chord, the second time round falling from the top
  // an octave higher; in B it turns to off-beat stabs.
  static constexpr std::array<std::array<int, 8>, 2> kPatterns{
      {{0, 1, 2, 3, 2, 1, 2, 1}, {3, 2, 1, 2, 3, 2, 1, 0}}};
  const bool lift = section % 2 == 1;
  const auto& pattern = kPatterns[std::size_t(section / 2)];
  const int octave = section >= 2 ? 24 : 12;
  for (int i = 0; i < 8; ++i) {
    if (lift && i % 2 == 0) continue;
    PlayInLoop(s, {.start = start + float(i) * kPlayBeat / 2,
                   .frequency = Pitch(c.tones[std::size_t(pattern[std::size_t(i)])] + octave),
                   .length = kPlayBeat * 0.9f,
                   .volume = i % 2 == 0 ? 0.3f : (lift ? 0.28f : 0.22f),
                   .timbre = Timbre::Mallet,
                   .decay = 0.16f});
  }
  // A soft pad under everything keeps the bed full between the mallet's notes.
  for (int tone : c.tones) {
    PlayInLoop(s, {.start = start,
                   .frequency = Pitch(tone),
                   .length = kPlayBeat * kBeatsPerBar * 0.97f,
                   .volume = lift ? 0.09f : 0.07f,
                   .timbre = Timbre::Pad,
                   .decay = 2.0f});
  }
  for (int b = 0; b < kBeatsPerBar; ++b) {
    // A walking bass: root, fifth, octave, the step below the next root; later a rocking one.
    static constexpr std::array<std::array<int, 4>, 2> kWalks{{{0, 7, 12, 10}, {0, 12, 7, 12}}};
    PlayInLoop(s, {.start = start + float(b) * kPlayBeat,
                   .frequency = Pitch(c.root + kWalks[std::size_t(section / 2)][std::size_t(b)]),
                   .length = kPlayBeat * 0.85f,
                   .volume = 0.45f,
                   .timbre = Timbre::Bass,
                   .decay = 0.25f});
    // A soft shaker on the off-beat.
    s.Noise(start + (float(b) + 0.5f) * kPlayBeat, 0.06f, 0.06f, 0.9f, 0.02f);
    const int degree = melody[std::size_t(b)];
    if (degree < 0) continue;
    PlayInLoop(s, {.start = start + float(b) * kPlayBeat,
                   .frequency = Pitch(MelodyNote(c, degree)),
                   .length = kPlayBeat * 1.2f,
                   .volume = 0.22f,
                   .timbre = Timbre::Bell,
                   .decay = 0.3f});
  }
}

constexpr float kGameplaySeconds = 4 * 8 * kBeatsPerBar * kPlayBeat;

engine::AudioClip MakeGameplay() {
  Synth s(kGameplaySeconds, kMusicRate);
  float at = 0;
  int section = 0;
  for (const Section& part : GameplayForm()) {
    for (std::size_t bar = 0; bar < part.chords.size(); ++bar) {
      GameplayBar(s, part.chords[bar], part.melody[bar], at, section);
      at += kPlayBeat * kBeatsPerBar;
    }
    ++section;
  }
  return s.Finish("GameplayMusic", kGameplayPeak, kGameplayDrive);
}

}  // namespace

engine::AudioClipRef MenuMusic() {
  return CachedWhenNeeded("MenuMusic", ShapeOf(kMenuSeconds, kMusicRate), MakeMenu);
}
engine::AudioClipRef GameplayMusic() {
  return CachedWhenNeeded("GameplayMusic", ShapeOf(kGameplaySeconds, kMusicRate), MakeGameplay);
}

}  // namespace sound

// Sound effects: each is a handful of synthesised notes, levelled to a common peak.
#include "content/sound/sound_effects.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/sound/clip_cache.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

// Builds short effect clips by summing notes and noise bursts into one Synth buffer. The public
// functions give Effect a name, a length, a peak and a composing function; Effect hands Cached the
// clip's shape and a callback that runs the composer and then Finish. Volumes inside a composer
// set only the balance between its layers, because Finish rescales the loudest sample to the
// requested peak. Times are seconds from the clip's start, and a note that would run past the
// clip's length is cut short there.
constexpr int kRate = 44100;
// Target for the loudest sample, where full scale is 1. Softer effects pass a share of it: Tick's
// 0.45 gives about 0.25.
constexpr float kPeak = 0.55f;

void ComposePick(Synth& s) {
  // The upward glide is linear over the note, but the 0.028 s decay leaves under 3% of the level
  // by its end, so the early part of the sweep carries the sound.
  s.Play({.start = 0,
          .frequency = 620,
          .length = 0.1f,
          .volume = 0.8f,
          .timbre = Timbre::Sine,
          .glideTo = 1150,
          .decay = 0.028f});
  s.Play({.start = 0.004f,
          .frequency = 1240,
          .length = 0.06f,
          .volume = 0.2f,
          .timbre = Timbre::Sine,
          .glideTo = 2100,
          .decay = 0.015f});
  // Arguments are start, length, volume, brightness and decay: a 12 ms burst that sharpens the
  // attack.
  s.Noise(0, 0.012f, 0.25f, 0.35f, 0.003f);
}

void ComposeDrop(Synth& s) {
  // Wood rings at partials that are not whole multiples, and dies fast.
  s.Play({.start = 0,
          .frequency = 210,
          .length = 0.2f,
          .volume = 0.8f,
          .timbre = Timbre::Sine,
          .glideTo = 180,
          .decay = 0.05f});
  // About 2.7 times the 210 Hz body, with the next layer about 6 times it. The higher the layer,
  // the faster it decays: 50, 25, then 10 ms.
  s.Play({.start = 0,
          .frequency = 560,
          .length = 0.12f,
          .volume = 0.45f,
          .timbre = Timbre::Sine,
          .glideTo = 520,
          .decay = 0.025f});
  s.Play({.start = 0,
          .frequency = 1270,
          .length = 0.05f,
          .volume = 0.15f,
          .timbre = Timbre::Sine,
          .decay = 0.01f});
  s.Noise(0, 0.03f, 0.5f, 0.12f, 0.008f);
}

// `step` whole tones above the first clear's chime.
void ComposeClear(Synth& s, int step) {
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  // Starts fall at 0, 0.065, 0.13 and 0.195 s, so the last bell ends at 0.895 s, inside the 0.95 s
  // clip. A whole tone is two semitones, hence 2 * step.
  for (int i = 0; i < 4; ++i) {
    s.Play({.start = 0.065f * float(i),
            .frequency = Pitch(notes[i] + 2 * step),
            .length = 0.7f,
            .volume = 0.5f,
            .timbre = Timbre::Bell,
            .decay = 0.22f});
  }
  // A faint sine on what would be the fifth beat (4 * 0.065 = 0.26 s). It moves up with step too,
  // so the chime keeps its intervals.
  s.Play({.start = 0.26f,
          .frequency = Pitch(103 + 2 * step),
          .length = 0.5f,
          .volume = 0.12f,
          .timbre = Timbre::Sine,
          .decay = 0.15f});
}

void ComposeWin(Synth& s) {
  const int run[] = {67, 72, 76, 79};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) {
    s.Play({.start = 0.11f * float(i),
            .frequency = Pitch(run[i]),
            .length = 0.4f,
            .volume = 0.45f,
            .timbre = Timbre::Mallet,
            .decay = 0.18f});
  }
  // The chord enters while the last run note, begun at 0.33 s, is still ringing, and ends at 1.95
  // s, just inside the 2 s clip.
  for (int n : {72, 76, 79, 84}) {
    s.Play({.start = 0.5f,
            .frequency = Pitch(n),
            .length = 1.45f,
            .volume = 0.32f,
            .timbre = Timbre::Bell,
            .decay = 0.5f});
  }
  s.Play({.start = 0.5f,
          .frequency = Pitch(48),
          .length = 1.2f,
          .volume = 0.35f,
          .timbre = Timbre::Bass,
          .decay = 0.4f});
}

void ComposeButton(Synth& s) {
  s.Play({.start = 0,
          .frequency = 1320,
          .length = 0.06f,
          .volume = 0.6f,
          .timbre = Timbre::Mallet,
          .glideTo = 1180,
          .decay = 0.018f});
  s.Noise(0, 0.006f, 0.15f, 0.5f, 0.002f);
}

void ComposeCoin(Synth& s) {
  // Cut off at 0.08 s, before its 0.1 s decay has run down; Play's release ramp keeps that cut
  // from clicking. The second note, five semitones higher, enters 5 ms earlier.
  s.Play({.start = 0,
          .frequency = Pitch(83),
          .length = 0.08f,
          .volume = 0.5f,
          .timbre = Timbre::Bell,
          .decay = 0.1f});
  s.Play({.start = 0.075f,
          .frequency = Pitch(88),
          .length = 0.37f,
          .volume = 0.55f,
          .timbre = Timbre::Bell,
          .decay = 0.14f});
}

void ComposeButton2(Synth& s) {
  s.Play({.start = 0,
          .frequency = 880,
          .length = 0.05f,
          .volume = 0.5f,
          .timbre = Timbre::Mallet,
          .decay = 0.015f});
  // Overlaps the first click by 5 ms and drops below it, giving the two-step feel.
  s.Play({.start = 0.045f,
          .frequency = 660,
          .length = 0.07f,
          .volume = 0.55f,
          .timbre = Timbre::Mallet,
          .glideTo = 620,
          .decay = 0.02f});
  s.Noise(0, 0.005f, 0.12f, 0.4f, 0.002f);
}

// A swoop of a sine with a little air, from one pitch to another, ending on a short pop.
void Swoop(Synth& s, float from, float to, float popPitch) {
  s.Play({.start = 0,
          .frequency = from,
          .length = 0.22f,
          .volume = 0.35f,
          .timbre = Timbre::Sine,
          .glideTo = to,
          .decay = 0.09f});
  s.Noise(0, 0.16f, 0.08f, 0.55f, 0.06f);
  // Enters as the noise stops and while the sine, about 73% through its glide, is fading. It ends
  // at 0.28 s, so callers need a clip at least that long.
  s.Play({.start = 0.16f,
          .frequency = popPitch,
          .length = 0.12f,
          .volume = 0.4f,
          .timbre = Timbre::Mallet,
          .decay = 0.03f});
}

// Ice: a cluster of high bells falling a little, over a cold breath of bright noise.
void ComposeFreeze(Synth& s) {
  const int notes[] = {96, 100, 103, 107};
  for (int i = 0; i < 4; ++i) {
    const float hz = Pitch(notes[i]);
    // A factor of 0.94 is a fall of about one semitone. The fourth bell starts at 0.09 s and would
    // end at 0.84 s, so Play trims it to 0.71 s in the 0.8 s clip; its glide still covers the full
    // fall.
    s.Play({.start = 0.03f * float(i),
            .frequency = hz,
            .length = 0.75f,
            .volume = 0.3f,
            .timbre = Timbre::Bell,
            .glideTo = hz * 0.94f,
            .decay = 0.3f});
  }
  s.Noise(0, 0.5f, 0.12f, 0.95f, 0.18f);
}

// Goods tumbling: quick wooden knocks that wander in pitch, over a short whoosh.
void ComposeShuffle(Synth& s) {
  const float knocks[] = {520, 430, 610, 380, 560, 470, 650};
  // Knocks start 55 ms apart but last 80 ms, so neighbours overlap. The count must match the
  // array's size.
  for (int i = 0; i < 7; ++i) {
    s.Play({.start = 0.055f * float(i),
            .frequency = knocks[i],
            .length = 0.08f,
            .volume = 0.45f,
            .timbre = Timbre::Mallet,
            .decay = 0.02f});
  }
  s.Noise(0, 0.45f, 0.1f, 0.4f, 0.15f);
}

// A spell finding three: a fast rising sparkle that lands on a bright chord.
void ComposeFindMatch(Synth& s) {
  const int run[] = {76, 79, 83, 86, 88, 91};
  for (int i = 0; i < 6; ++i) {
    s.Play({.start = 0.04f * float(i),
            .frequency = Pitch(run[i]),
            .length = 0.25f,
            .volume = 0.3f,
            .timbre = Timbre::Sine,
            .decay = 0.08f});
  }
  // Lands 60 ms after the last run note starts and repeats the run's top two pitches, 88 and 91,
  // beneath a new 95.
  for (int n : {88, 91, 95}) {
    s.Play({.start = 0.26f,
            .frequency = Pitch(n),
            .length = 0.42f,
            .volume = 0.25f,
            .timbre = Timbre::Bell,
            .decay = 0.18f});
  }
}

// The countdown's last seconds: a soft, short wooden tick, quieter than any other effect.
void ComposeTick(Synth& s) {
  s.Play({.start = 0,
          .frequency = 1760,
          .length = 0.05f,
          .volume = 0.5f,
          .timbre = Timbre::Mallet,
          .decay = 0.012f});
  s.Noise(0, 0.004f, 0.1f, 0.6f, 0.0015f);
}

// The effects are small: made at the effects' rate, levelled to their peak, in the shape a
// promise can give before the samples exist.
engine::AudioClipRef Effect(const std::string& name, float seconds, float peak,
                            std::function<void(Synth&)> compose) {
  // The callback captures by value because it may run after Effect has returned. ShapeOf and Synth
  // must get the same seconds and rate: both round alike, so the promised frame count matches the
  // samples made.
  return Cached(name, ShapeOf(seconds, kRate), [name, seconds, peak, compose] {
    Synth s(seconds, kRate);
    compose(s);
    return s.Finish(name, peak);
  });
}

}  // namespace

engine::AudioClipRef Pick() {
  return Effect("Pick", 0.12f, kPeak, ComposePick);
}
engine::AudioClipRef Drop() {
  return Effect("Drop", 0.22f, kPeak, ComposeDrop);
}
engine::AudioClipRef Clear() {
  return ClearRaised(0);
}
engine::AudioClipRef ClearRaised(int step) {
  // Clamping comes before naming, so a step of 7 becomes 4 and asks for the same "Clear+4" clip,
  // and a negative step gives plain "Clear".
  step = std::clamp(step, 0, kClearSteps);
  const std::string name = step == 0 ? "Clear" : "Clear+" + std::to_string(step);
  return Effect(name, 0.95f, kPeak, [step](Synth& s) { ComposeClear(s, step); });
}
engine::AudioClipRef Win() {
  return Effect("Win", 2.0f, kPeak, ComposeWin);
}
engine::AudioClipRef Button() {
  return Effect("Button", 0.07f, kPeak * 0.8f, ComposeButton);
}
engine::AudioClipRef Coin() {
  return Effect("Coin", 0.45f, kPeak * 0.7f, ComposeCoin);
}
engine::AudioClipRef Button2() {
  return Effect("Button2", 0.12f, kPeak * 0.8f, ComposeButton2);
}
engine::AudioClipRef PopupOpen() {
  return Effect("PopupOpen", 0.3f, kPeak * 0.7f,
                [](Synth& s) { Swoop(s, 330, 880, Pitch(84)); });
}
engine::AudioClipRef PopupClose() {
  return Effect("PopupClose", 0.3f, kPeak * 0.7f,
                [](Synth& s) { Swoop(s, 760, 260, Pitch(72)); });
}
engine::AudioClipRef Freeze() {
  return Effect("Freeze", 0.8f, kPeak, ComposeFreeze);
}
engine::AudioClipRef Shuffle() {
  return Effect("Shuffle", 0.5f, kPeak, ComposeShuffle);
}
engine::AudioClipRef FindMatch() {
  return Effect("FindMatch", 0.7f, kPeak, ComposeFindMatch);
}
engine::AudioClipRef Tick() {
  return Effect("Tick", 0.06f, kPeak * 0.45f, ComposeTick);
}

}  // namespace sound

// Sound effects: each is a handful of synthesised notes, levelled to a common peak.
#include "content/sound/sound_effects.h"

#include "content/sound/clip_cache.h"
#include "content/sound/synth.h"

namespace sound {
namespace {

constexpr int kRate = 44100;
constexpr float kPeak = 0.8f;

engine::AudioClip MakePick() {
  Synth s(0.12f, kRate);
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
  s.Noise(0, 0.012f, 0.25f, 0.35f, 0.003f);
  return s.Finish("Pick", kPeak);
}

engine::AudioClip MakeDrop() {
  Synth s(0.22f, kRate);
  // Wood rings at partials that are not whole multiples, and dies fast.
  s.Play({.start = 0,
          .frequency = 210,
          .length = 0.2f,
          .volume = 0.8f,
          .timbre = Timbre::Sine,
          .glideTo = 180,
          .decay = 0.05f});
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
  return s.Finish("Drop", kPeak);
}

engine::AudioClip MakeClear() {
  Synth s(0.95f, kRate);
  const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    s.Play({.start = 0.065f * float(i),
            .frequency = Pitch(notes[i]),
            .length = 0.7f,
            .volume = 0.5f,
            .timbre = Timbre::Bell,
            .decay = 0.22f});
  }
  s.Play({.start = 0.26f,
          .frequency = Pitch(103),
          .length = 0.5f,
          .volume = 0.12f,
          .timbre = Timbre::Sine,
          .decay = 0.15f});
  return s.Finish("Clear", kPeak);
}

engine::AudioClip MakeWin() {
  Synth s(2.0f, kRate);
  const int run[] = {67, 72, 76, 79};  // G5 C6 E6 G6
  for (int i = 0; i < 4; ++i) {
    s.Play({.start = 0.11f * float(i),
            .frequency = Pitch(run[i]),
            .length = 0.4f,
            .volume = 0.45f,
            .timbre = Timbre::Mallet,
            .decay = 0.18f});
  }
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
  return s.Finish("Win", kPeak);
}

engine::AudioClip MakeButton() {
  Synth s(0.07f, kRate);
  s.Play({.start = 0,
          .frequency = 1320,
          .length = 0.06f,
          .volume = 0.6f,
          .timbre = Timbre::Mallet,
          .glideTo = 1180,
          .decay = 0.018f});
  s.Noise(0, 0.006f, 0.15f, 0.5f, 0.002f);
  return s.Finish("Button", kPeak * 0.8f);
}

engine::AudioClip MakeCoin() {
  Synth s(0.45f, kRate);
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
  return s.Finish("Coin", kPeak);
}

engine::AudioClip MakeButton2() {
  Synth s(0.12f, kRate);
  s.Play({.start = 0,
          .frequency = 880,
          .length = 0.05f,
          .volume = 0.5f,
          .timbre = Timbre::Mallet,
          .decay = 0.015f});
  s.Play({.start = 0.045f,
          .frequency = 660,
          .length = 0.07f,
          .volume = 0.55f,
          .timbre = Timbre::Mallet,
          .glideTo = 620,
          .decay = 0.02f});
  s.Noise(0, 0.005f, 0.12f, 0.4f, 0.002f);
  return s.Finish("Button2", kPeak * 0.8f);
}

// A swoop of a sine with a little air, from one pitch to another, ending on a short pop.
engine::AudioClip Swoop(const char* name, float from, float to, float popPitch) {
  Synth s(0.3f, kRate);
  s.Play({.start = 0,
          .frequency = from,
          .length = 0.22f,
          .volume = 0.35f,
          .timbre = Timbre::Sine,
          .glideTo = to,
          .decay = 0.09f});
  s.Noise(0, 0.16f, 0.08f, 0.55f, 0.06f);
  s.Play({.start = 0.16f,
          .frequency = popPitch,
          .length = 0.12f,
          .volume = 0.4f,
          .timbre = Timbre::Mallet,
          .decay = 0.03f});
  return s.Finish(name, kPeak * 0.7f);
}

engine::AudioClip MakePopupOpen() {
  return Swoop("PopupOpen", 330, 880, Pitch(84));
}

engine::AudioClip MakePopupClose() {
  return Swoop("PopupClose", 760, 260, Pitch(72));
}

}  // namespace

engine::AudioClipRef Pick() {
  return Cached("Pick", MakePick);
}
engine::AudioClipRef Drop() {
  return Cached("Drop", MakeDrop);
}
engine::AudioClipRef Clear() {
  return Cached("Clear", MakeClear);
}
engine::AudioClipRef Win() {
  return Cached("Win", MakeWin);
}
engine::AudioClipRef Button() {
  return Cached("Button", MakeButton);
}
engine::AudioClipRef Coin() {
  return Cached("Coin", MakeCoin);
}
engine::AudioClipRef Button2() {
  return Cached("Button2", MakeButton2);
}
engine::AudioClipRef PopupOpen() {
  return Cached("PopupOpen", MakePopupOpen);
}
engine::AudioClipRef PopupClose() {
  return Cached("PopupClose", MakePopupClose);
}

}  // namespace sound

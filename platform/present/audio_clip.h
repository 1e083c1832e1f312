// Sound as PCM samples, made in code and shared between the sources that play it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ClipBake;
struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

// What a promised clip will hold, known before its samples are made.
struct ClipShape {
  int sampleRate = 44100;
  int channels = 1;
  std::size_t frames = 0;
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1

  // A promised clip has its promised length from the start, so how long it plays never
  // depends on when a worker gets to it.
  std::size_t frames() const;
  float seconds() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0; }

  // Set on a promised clip (below) until its samples are made.
  std::shared_ptr<ClipBake> bake;
  // Makes a promised clip's samples, once, on whichever thread asks first (the others wait).
  void EnsureSamples() const;
  // True until the samples are made; safe to ask from any thread (the mixer's too).
  bool Pending() const;
};

// A clip whose samples `make` produces later, on a worker or when something asks for them.
// Its rate, channels and length are `shape`'s: what `make` returns is cut or padded to fit.
AudioClipRef PromiseClip(std::string name, ClipShape shape, std::function<AudioClip()> make);

// `clip`'s samples made to hold exactly `shape`'s frames (silence added or the tail cut).
void FitToShape(AudioClip& clip, const ClipShape& shape);

}  // namespace engine

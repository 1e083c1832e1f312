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

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1

  std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
  float seconds() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0; }

  // Set on a promised clip (below) until its samples are made.
  std::shared_ptr<ClipBake> bake;
  // Makes a promised clip's samples, once, on whichever thread asks first (the others wait).
  // A source calls it before it hands the clip to the backend.
  void EnsureSamples() const;
  bool Pending() const;
};

// A clip whose samples `make` produces later: when a source first plays it, or before that on
// a worker. Its rate and channels are `make`'s.
AudioClipRef PromiseClip(std::string name, std::function<AudioClip()> make);

}  // namespace engine

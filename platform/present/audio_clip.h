// Sound as PCM samples, made in code and shared between the sources that play it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;  // interleaved, -1..1

  std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
  float seconds() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0; }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine

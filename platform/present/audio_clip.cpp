// Promised clips: the synthesis runs once, whoever needs the samples first.
#include "platform/present/audio_clip.h"

#include <atomic>
#include <mutex>

namespace engine {

struct ClipBake {
  ClipShape shape;  // fixed at the promise; read from any thread
  std::once_flag once;
  std::function<AudioClip()> make;
  std::atomic<bool> made{false};
};

std::size_t AudioClip::frames() const {
  if (bake) return bake->shape.frames;
  return channels > 0 ? samples.size() / std::size_t(channels) : 0;
}

void FitToShape(AudioClip& clip, const ClipShape& shape) {
  clip.sampleRate = shape.sampleRate;
  clip.channels = shape.channels;
  clip.samples.resize(shape.frames * std::size_t(shape.channels), 0.0f);
}

void AudioClip::EnsureSamples() const {
  ClipBake* b = bake.get();
  if (!b || b->made.load(std::memory_order_acquire)) return;
  std::call_once(b->once, [this, b] {
    // Made only through PromiseClip, as a non-const clip: filling it in is allowed. Rate and
    // channels were set at the promise; only the samples arrive now.
    AudioClip& self = const_cast<AudioClip&>(*this);
    AudioClip made = b->make();
    FitToShape(made, b->shape);
    self.samples = std::move(made.samples);
    b->make = nullptr;
    b->made.store(true, std::memory_order_release);
  });
}

bool AudioClip::Pending() const {
  return bake && !bake->made.load(std::memory_order_acquire);
}

AudioClipRef PromiseClip(std::string name, ClipShape shape, std::function<AudioClip()> make) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = shape.sampleRate;
  clip->channels = shape.channels;
  clip->bake = std::make_shared<ClipBake>();
  clip->bake->shape = shape;
  clip->bake->make = std::move(make);
  return clip;
}

}  // namespace engine

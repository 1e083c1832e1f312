// Promised clips: the synthesis runs once, whoever needs the samples first.
#include "platform/present/audio_clip.h"

#include <atomic>
#include <mutex>

namespace engine {

struct ClipBake {
  std::once_flag once;
  std::function<AudioClip()> make;
  std::atomic<bool> made{false};
};

void AudioClip::EnsureSamples() const {
  ClipBake* b = bake.get();
  if (!b || b->made.load(std::memory_order_acquire)) return;
  std::call_once(b->once, [this, b] {
    // Made only through PromiseClip, as a non-const clip: filling it in is allowed.
    AudioClip& self = const_cast<AudioClip&>(*this);
    AudioClip made = b->make();
    self.sampleRate = made.sampleRate;
    self.channels = made.channels;
    self.samples = std::move(made.samples);
    b->make = nullptr;
    b->made.store(true, std::memory_order_release);
  });
}

bool AudioClip::Pending() const {
  return bake && !bake->made.load(std::memory_order_acquire);
}

AudioClipRef PromiseClip(std::string name, std::function<AudioClip()> make) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->bake = std::make_shared<ClipBake>();
  clip->bake->make = std::move(make);
  return clip;
}

}  // namespace engine

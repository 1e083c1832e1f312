// The audio system: the backend's clock and the sources' fields, kept in step once a frame.
#include "platform/present/audio_system.h"

#include <algorithm>

#include "platform/present/audio_source.h"

namespace engine {

AudioSystem::AudioSystem(Engine&) : backend_(&recording_) {
  sources_.reserve(32);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(AudioBackend& backend) {
  if (&backend == backend_) return;
  if (paused_) {
    backend_->SetPaused(false);
    backend.SetPaused(true);
  }
  for (AudioSource* s : sources_) s->Stop();
  for (AudioSource* s : sources_) s->ForgetVoices();
  backend_ = &backend;
}

void AudioSystem::Add(AudioSource& s) {
  if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::Remove(AudioSource& s) {
  std::erase(sources_, &s);
}

void AudioSystem::WhileCovered(Engine& engine) {
  if (!paused_) {
    paused_ = true;
    backend_->SetPaused(true);
  }
  // The backend's clock goes on (its voices held), so a pause fades out in real time.
  backend_->Advance(engine.frameCount(), engine.unscaledDeltaTime());
}

void AudioSystem::BeforeFrameSteps(Engine& engine) {
  if (paused_) {
    paused_ = false;
    backend_->SetPaused(false);
  }
  backend_->Advance(engine.frameCount(), engine.unscaledDeltaTime());
  for (AudioSource* s : sources_) s->Sync();
}

}  // namespace engine

// Forwards the audio sources to the backend that plays them: a device's, or the recording one.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/present/audio_backend.h"
#include "platform/present/recording_audio_backend.h"

namespace engine {

class AudioSource;

class AudioSystem : public System {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;

  // The backend must outlive the engine, or be swapped back before it goes.
  void SetBackend(AudioBackend& backend);
  AudioBackend& backend() { return *backend_; }
  // The built-in headless backend, used until another is set.
  RecordingAudioBackend& recording() { return recording_; }

  void Add(AudioSource& s);
  void Remove(AudioSource& s);

  void BeforeFrameSteps(Engine& engine) override;
  // Under a covering advert the game's sound is held, as a phone holds a covered app's.
  void WhileCovered(Engine& engine) override;

 private:
  RecordingAudioBackend recording_;
  AudioBackend* backend_;
  std::vector<AudioSource*> sources_;
  bool paused_ = false;
};

}  // namespace engine

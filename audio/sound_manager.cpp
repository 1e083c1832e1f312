#include "audio/sound_manager.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/audio_source.h"

engine::Ref<SoundManager> SoundManager::Instance;
bool SoundManager::isStopTheVolume = false;

void SoundManager::Awake() {
  if (Instance && Instance.get() != this) {
    engine().Destroy(object());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(object());
}

void SoundManager::PlaySfx(engine::AudioSource* objectToHandle, const engine::AudioClipRef& clip,
                           bool overrideIt) {
  if (!objectToHandle) return;
  if (isStopTheVolume) {
    objectToHandle->Stop();
    return;
  }
  objectToHandle->clip = clip;
  if (!objectToHandle->isPlaying() || overrideIt) objectToHandle->Play();
}

// The sound manager: switches loaded from the store, music that follows the scenes, effects on
// the manager's sources.
#include "audio/sound_manager.h"

#include <algorithm>
#include <string>

#include "audio/scene_names.h"
#include "platform/class_state.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/present/audio_source.h"
#include "progress/player_pref_controller.h"

engine::Ref<SoundManager> SoundManager::Instance;
bool SoundManager::isStopTheMusic = false;
bool SoundManager::isStopTheVolume = false;
bool SoundManager::isStopTheVibration = false;

namespace {

// The scene whose music is the gameplay bed; every other scene gets the menu's.

// A fresh process has no manager and every switch on.
[[maybe_unused]] const bool registered = engine::ClassState::Register([] {
  SoundManager::Instance = nullptr;
  SoundManager::isStopTheMusic = false;
  SoundManager::isStopTheVolume = false;
  SoundManager::isStopTheVibration = false;
});

// A switch is set only by the exact value 1; anything else, a missing key too, leaves it on.
bool StoredSwitch(const char* key) {
  return PlayerPrefController::Store().GetInt(key, 0) == 1;
}

}  // namespace

void SoundManager::LoadSwitches() {
  isStopTheMusic = StoredSwitch(kMusicKey);
  isStopTheVolume = StoredSwitch(kVolumeKey);
  isStopTheVibration = StoredSwitch(kVibrationKey);
}

void SoundManager::Awake() {
  LoadSwitches();
  if (Instance && Instance.get() != this) {
    engine().Destroy(object());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(object());
  // The music plays on the manager's own source; an object authored without one gets one.
  engine::AudioSource* music = object().GetComponent<engine::AudioSource>();
  if (!music) music = &object().AddComponent<engine::AudioSource>();
  musicSource_ = music;
  PlayMusic(bgMusicMainmenu);
  music->loop = true;
}

void SoundManager::OnEnable() {
  if (Instance.get() != this) return;  // a copy on its way out takes no part
  engine::Log::Info("OnEnable called");
  sceneListener_ =
      engine().AddSceneLoadedListener([this](const std::string& scene) { OnSceneLoaded(scene); });
}

void SoundManager::OnDisable() {
  if (!sceneListener_) return;
  engine().RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void SoundManager::OnSceneLoaded(const std::string& scene) {
  engine::AudioSource* music = musicSource_.get();
  if (scene == scene_names::kGameplay) {
    PlayMusic(bgMusicGamplay);
    if (music) music->volume = kGameplayMusicVolume;
  } else {
    PlayMusic(bgMusicMainmenu);
    if (music) music->volume = kMenuMusicVolume;
  }
}

namespace {
// The rule every play here follows: switched off, the source falls silent; else it plays its
// clip unless it is playing already and may not be cut short.
void PlayUnlessMuted(engine::AudioSource& source, bool muted, bool overrideIt) {
  if (muted) {
    source.Stop();
    return;
  }
  if (!source.isPlaying() || overrideIt) source.Play();
}
}  // namespace

void SoundManager::PlayMusic(const engine::AudioClipRef& sfx) {
  engine::AudioSource* music = musicSource_.get();
  if (!music) return;
  if (!isStopTheMusic) music->clip = sfx;
  PlayUnlessMuted(*music, isStopTheMusic, false);
}

void SoundManager::PlaySfx(engine::AudioSource* objectToHandle, const engine::AudioClipRef& clip,
                           bool overrideIt) {
  if (!objectToHandle) return;
  if (!isStopTheVolume) objectToHandle->clip = clip;
  PlayUnlessMuted(*objectToHandle, isStopTheVolume, overrideIt);
}

void SoundManager::PlaySfx(engine::AudioSource* objectToHandle, bool overrideIt) {
  if (!objectToHandle) return;
  PlayUnlessMuted(*objectToHandle, isStopTheVolume, overrideIt);
}

engine::AudioSource* SoundManager::FreeEffectVoice() {
  engine::AudioSource* main = gameplaySource1.get();
  if (!main || !main->isPlaying()) return main;
  engine::Object* voices = object().FindChild(kSpareVoicesName);
  if (!voices) {
    voices = &engine().CreateObject(kSpareVoicesName, &object());
    for (int i = 0; i < kSpareVoices; ++i)
      voices->AddComponent<engine::AudioSource>().volume = main->volume;
  }
  for (std::size_t i = 0; i < voices->ComponentCount(); ++i) {
    auto* spare = dynamic_cast<engine::AudioSource*>(&voices->ComponentAt(i));
    if (spare && !spare->isPlaying()) return spare;
  }
  if (voices->ComponentCount() >= std::size_t(kMaxSpareVoices)) return main;
  auto& added = voices->AddComponent<engine::AudioSource>();
  added.volume = main->volume;
  return &added;
}

void SoundManager::PlayOnFreeVoice(const engine::AudioClipRef& clip) {
  PlaySfx(FreeEffectVoice(), clip, false);
}

const engine::AudioClipRef& SoundManager::ClearInSuccession() {
  const double now = engine().time();
  clearStep_ = now - lastClear_ <= kClearSuccessionSeconds
                   ? std::min(clearStep_ + 1, modelDoneRising.size())
                   : 0;
  lastClear_ = now;
  return clearStep_ == 0 ? modelDone : modelDoneRising[clearStep_ - 1];
}

SoundManager& BuildSoundManager(engine::Engine& engine) {
  engine::Object& o = engine.CreateObject("SoundManager");
  o.AddComponent<engine::AudioSource>();  // the music
  auto source = [&](const char* name) {
    return &engine.CreateObject(name, &o).AddComponent<engine::AudioSource>();
  };
  engine::AudioSource* click = source("ClickSource");
  engine::AudioSource* gameplay1 = source("GameplaySource1");
  engine::AudioSource* gameplay2 = source("GameplaySource2");
  auto& manager = o.AddComponent<SoundManager>();
  manager.clickSource = click;
  manager.gameplaySource1 = gameplay1;
  manager.gameplaySource2 = gameplay2;
  return manager;
}

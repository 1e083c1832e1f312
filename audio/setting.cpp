// Settings: the switches flip in memory and in the store together; music follows at once.
#include "audio/setting.h"

#include "audio/scene_names.h"
#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/present/audio_source.h"
#include "progress/player_pref_controller.h"

namespace {

// The scene whose music MusicControl keeps; everywhere else it asks for the gameplay bed.

void Show(const engine::Ref<engine::Object>& button, bool shown) {
  if (button) button->SetActive(shown);
}

void ShowPair(const engine::Ref<engine::Object>& on, const engine::Ref<engine::Object>& off,
              bool stopped) {
  Show(off, stopped);
  Show(on, !stopped);
}

}  // namespace

std::span<const engine::Operation<Setting>> Setting::Operations() {
  static constexpr engine::Operation<Setting> table[] = {
      {"SoundControl", &Setting::SoundControl},
      {"MusicControl", &Setting::MusicControl},
      {"RateUs", &Setting::RateUs},
  };
  return table;
}

void Setting::Start() {
  ShowPair(onMusicButton, offMusicButton, SoundManager::isStopTheMusic);
  ShowPair(onSoundButton, offSoundButton, SoundManager::isStopTheVolume);
}

void Setting::SoundControl() {
  SoundManager::isStopTheVolume = !SoundManager::isStopTheVolume;
  ShowPair(onSoundButton, offSoundButton, SoundManager::isStopTheVolume);
  PlayerPrefController::Store().SetInt(SoundManager::kVolumeKey,
                                       SoundManager::isStopTheVolume ? 1 : 0);
}

void Setting::MusicControl() {
  SoundManager::isStopTheMusic = !SoundManager::isStopTheMusic;
  ShowPair(onMusicButton, offMusicButton, SoundManager::isStopTheMusic);
  PlayerPrefController::Store().SetInt(SoundManager::kMusicKey,
                                       SoundManager::isStopTheMusic ? 1 : 0);
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  // The volume stays what the last scene load set.
  if (engine().activeSceneName() == scene_names::kMainMenu)
    sound->PlayMusic(sound->bgMusicMainmenu);
  else
    sound->PlayMusic(sound->bgMusicGamplay);
}

void Setting::RateUs() {
  engine().app().OpenURL(engine().app().StorePageAddress());
}

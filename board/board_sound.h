// The board's effects all go to the sound manager's gameplay source, never forcing a restart.
#pragma once

#include "audio/sound_manager.h"
#include "platform/present/audio_source.h"

// `clip` names one of the manager's clips: &SoundManager::pick, ::drop or ::modelDone.
inline void PlayBoardSfx(engine::AudioClipRef SoundManager::*clip) {
  // A scene without a sound manager stays silent rather than failing.
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  sound->PlaySfx(sound->gameplaySource1.get(), sound->*clip, false);
}

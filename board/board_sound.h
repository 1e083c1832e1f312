// The board's effects go to the sound manager's gameplay source, never forcing a restart. Two
// effects within one clip's length (two landings, two clears) would then lose the second, so
// while the gameplay source is busy an effect takes a free spare voice of the sound manager
// (SoundManager::FreeEffectVoice), so no sound is lost to another holding its source.
#pragma once

#include "audio/sound_manager.h"

inline constexpr int kBoardSpareVoices = SoundManager::kSpareVoices;
inline constexpr const char* kBoardVoicesName = SoundManager::kSpareVoicesName;

// `clip` names one of the manager's clips: &SoundManager::pick, ::drop, ::lvlComplete ...
inline void PlayBoardSfx(engine::AudioClipRef SoundManager::*clip) {
  // A scene without a sound manager stays silent rather than failing.
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  sound->PlayOnFreeVoice(sound->*clip);
}

// A triple's clear, a step higher when it follows the last one closely.
inline void PlayClearSfx() {
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  sound->PlayOnFreeVoice(sound->ClearInSuccession());
}

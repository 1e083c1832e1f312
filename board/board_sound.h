// The board's effects go to the sound manager's gameplay source, never forcing a restart. Two
// effects within one clip's length (two landings, two clears) would then lose the second, so
// while the gameplay source is busy an effect takes a free one of the board's spare voices: a
// few sources the board keeps on a child of the sound manager's object, made when first needed,
// so they live as long as the manager does, whichever scene made it.
#pragma once

#include "audio/sound_manager.h"

namespace engine {
class AudioSource;
}

inline constexpr int kBoardSpareVoices = 3;
inline constexpr const char* kBoardVoicesName = "BoardVoices";

// The gameplay source when it is free, else the first free spare voice, else the gameplay
// source again (where the no-restart rule keeps the sound already playing).
engine::AudioSource* BoardVoice(SoundManager& sound);

// `clip` names one of the manager's clips: &SoundManager::pick, ::drop or ::modelDone.
inline void PlayBoardSfx(engine::AudioClipRef SoundManager::*clip) {
  // A scene without a sound manager stays silent rather than failing.
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  sound->PlaySfx(BoardVoice(*sound), sound->*clip, false);
}

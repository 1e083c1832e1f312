// The board's effects go to the sound manager's gameplay source, never forcing a restart. Two
// effects that fall within one clip's length (two landings, two clears) would then lose the
// second, so the sound manager's object may carry further sources, the board's spare voices:
// an effect takes the gameplay source when it is free, else the first free spare, else the
// gameplay source again (where the no-restart rule keeps the sound already playing).
#pragma once

#include "audio/sound_manager.h"
#include "platform/object.h"
#include "platform/present/audio_source.h"

inline engine::AudioSource* BoardVoice(SoundManager& sound) {
  engine::AudioSource* main = sound.gameplaySource1.get();
  if (!main || !main->isPlaying()) return main;
  const engine::Object& o = sound.object();
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    auto* spare = dynamic_cast<engine::AudioSource*>(&o.ComponentAt(i));
    if (spare && spare != main && !spare->isPlaying()) return spare;
  }
  return main;
}

// `clip` names one of the manager's clips: &SoundManager::pick, ::drop or ::modelDone.
inline void PlayBoardSfx(engine::AudioClipRef SoundManager::*clip) {
  // A scene without a sound manager stays silent rather than failing.
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  sound->PlaySfx(BoardVoice(*sound), sound->*clip, false);
}

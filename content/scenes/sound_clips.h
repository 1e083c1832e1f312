// The board's and the level's sound effects, as the gameplay scene gives them to the sound
// manager.
#pragma once

#include "platform/present/audio_clip.h"

namespace content {

struct GameSounds {
  engine::AudioClipRef pick;         // a goods item is picked up
  engine::AudioClipRef drop;         // a goods item lands in a slot
  engine::AudioClipRef modelDone;    // a rack's triple clears
  engine::AudioClipRef lvlComplete;  // the level is won
  engine::AudioClipRef btnClick1;    // an interface button
};

// Made once and shared by every load of the scene.
const GameSounds& MakeGameSounds();

}  // namespace content

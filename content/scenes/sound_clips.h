// The game's sounds under the sound manager's names, and the manager's object as every scene
// that holds it is authored.
#pragma once

#include <vector>

#include "platform/present/audio_clip.h"

namespace engine {
class Engine;
}
class SoundManager;

namespace content {

struct GameSounds {
  engine::AudioClipRef pick;         // a goods item is picked up
  engine::AudioClipRef drop;         // a goods item lands in a slot
  engine::AudioClipRef modelDone;    // a rack's triple clears
  engine::AudioClipRef lvlComplete;  // the level is won
  engine::AudioClipRef btnClick1;    // an interface button
  engine::AudioClipRef btnClick2;    // the second kind of button (more games)
  engine::AudioClipRef popupOpen;    // a popup opens
  engine::AudioClipRef popupClose;   // a popup closes
  engine::AudioClipRef freeze;     // the freeze booster
  engine::AudioClipRef shuffle;    // the reshuffle booster
  engine::AudioClipRef findMatch;  // the find-match booster
  engine::AudioClipRef coin;       // a coin lands on its counter
  engine::AudioClipRef tick;       // the countdown's last seconds
  std::vector<engine::AudioClipRef> clearRising;  // the clear, a step higher each
  engine::AudioClipRef bgMusicMainmenu;
  engine::AudioClipRef bgMusicGamplay;
};

// Made once and shared by every load of every scene.
const GameSounds& MakeGameSounds();

// The sound manager with every clip and its sources. A scene loaded while one lives holds a
// copy that removes itself.
SoundManager& BuildGameSoundManager(engine::Engine& engine);

}  // namespace content

// The generated effects and music beds of content/sound, handed out under the sound manager's
// names.
#include "content/scenes/sound_clips.h"

#include "audio/sound_manager.h"
#include "content/sound/music_beds.h"
#include "content/sound/sound_effects.h"

namespace content {
namespace {

// Element 0 holds the clip for step 1, since the steps count from 1 to kClearSteps, so whoever
// picks one by step has to subtract one.
std::vector<engine::AudioClipRef> ClearSteps() {
  std::vector<engine::AudioClipRef> steps;
  for (int step = 1; step <= sound::kClearSteps; ++step) steps.push_back(sound::ClearRaised(step));
  return steps;
}

}  // namespace

// The music beds come last, so the effects are made first on the workers.
const GameSounds& MakeGameSounds() {
  // A function-local static is built once, on the first call, even if several threads arrive
  // together. The initialisers run in the order written, and designated ones must follow the order
  // of the fields in GameSounds, so moving a field there also changes which clip is asked for
  // first.
  static const GameSounds sounds{.pick = sound::Pick(),
                                 .drop = sound::Drop(),
                                 .modelDone = sound::Clear(),
                                 .lvlComplete = sound::Win(),
                                 .btnClick1 = sound::Button(),
                                 .btnClick2 = sound::Button2(),
                                 .popupOpen = sound::PopupOpen(),
                                 .popupClose = sound::PopupClose(),
                                 .freeze = sound::Freeze(),
                                 .shuffle = sound::Shuffle(),
                                 .findMatch = sound::FindMatch(),
                                 .coin = sound::Coin(),
                                 .tick = sound::Tick(),
                                 .clearRising = ClearSteps(),
                                 .bgMusicMainmenu = sound::MenuMusic(),
                                 .bgMusicGamplay = sound::GameplayMusic()};
  return sounds;
}

// Copies the shared clip references onto the manager that BuildSoundManager returns. A new clip
// needs a field in GameSounds, an initialiser above and an assignment here. The two popup clips
// are not handed over.
SoundManager& BuildGameSoundManager(engine::Engine& engine) {
  SoundManager& manager = BuildSoundManager(engine);
  const GameSounds& clips = MakeGameSounds();
  manager.bgMusicMainmenu = clips.bgMusicMainmenu;
  manager.bgMusicGamplay = clips.bgMusicGamplay;
  manager.btnClick1 = clips.btnClick1;
  manager.btnClick2 = clips.btnClick2;
  manager.pick = clips.pick;
  manager.drop = clips.drop;
  manager.modelDone = clips.modelDone;
  manager.lvlComplete = clips.lvlComplete;
  manager.freeze = clips.freeze;
  manager.shuffle = clips.shuffle;
  manager.findMatch = clips.findMatch;
  manager.coin = clips.coin;
  manager.tick = clips.tick;
  // The whole rising series goes across as one list, beside the single modelDone clip set above.
  manager.modelDoneRising = clips.clearRising;
  return manager;
}

}  // namespace content

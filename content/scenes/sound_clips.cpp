// The generated effects and music beds of content/sound, handed out under the sound manager's
// names.
#include "content/scenes/sound_clips.h"

#include "audio/sound_manager.h"
#include "content/sound/music_beds.h"
#include "content/sound/sound_effects.h"

namespace content {

const GameSounds& MakeGameSounds() {
  static const GameSounds sounds{.pick = sound::Pick(),
                                 .drop = sound::Drop(),
                                 .modelDone = sound::Clear(),
                                 .lvlComplete = sound::Win(),
                                 .btnClick1 = sound::Button(),
                                 .btnClick2 = sound::Button2(),
                                 .popupOpen = sound::PopupOpen(),
                                 .popupClose = sound::PopupClose(),
                                 .bgMusicMainmenu = sound::MenuMusic(),
                                 .bgMusicGamplay = sound::GameplayMusic()};
  return sounds;
}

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
  return manager;
}

}  // namespace content

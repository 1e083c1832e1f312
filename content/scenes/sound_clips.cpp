// The generated effects of content/sound, handed out under the sound manager's names.
#include "content/scenes/sound_clips.h"

#include "content/sound/sound_effects.h"

namespace content {

const GameSounds& MakeGameSounds() {
  static const GameSounds sounds{sound::Pick(), sound::Drop(), sound::Clear(), sound::Win(),
                                  sound::Button()};
  return sounds;
}

}  // namespace content

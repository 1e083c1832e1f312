// Short silent clips, named as the sounds they stand for, until the generated sounds land:
// every source still plays and is recorded, so the sound calls can be tested now.
#include "content/scenes/sound_clips.h"

#include <memory>
#include <string>

namespace content {
namespace {

engine::AudioClipRef Silent(std::string name, float seconds) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = std::move(name);
  clip->sampleRate = 22050;
  clip->samples.assign(std::size_t(seconds * float(clip->sampleRate)), 0.0f);
  return clip;
}

}  // namespace

const GameSounds& MakeGameSounds() {
  static const GameSounds sounds{Silent("pick", 0.08f), Silent("drop", 0.1f),
                                 Silent("modelDone", 0.4f), Silent("lvlComplete", 1.2f)};
  return sounds;
}

}  // namespace content

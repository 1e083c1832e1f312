// Picking the voice for one board effect.
#include "board/board_sound.h"

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/audio_source.h"

engine::AudioSource* BoardVoice(SoundManager& sound) {
  engine::AudioSource* main = sound.gameplaySource1.get();
  // Null when there is no gameplay source, so callers must check.
  if (!main || !main->isPlaying()) return main;
  engine::Object* voices = sound.object().FindChild(kBoardVoicesName);
  if (!voices) {
    // Made at the first overlap and found by name afterwards; the spares take the main volume as
    // it is at that moment.
    voices = &sound.engine().CreateObject(kBoardVoicesName, &sound.object());
    for (int i = 0; i < kBoardSpareVoices; ++i)
      voices->AddComponent<engine::AudioSource>().volume = main->volume;
  }
  for (std::size_t i = 0; i < voices->ComponentCount(); ++i) {
    auto* spare = dynamic_cast<engine::AudioSource*>(&voices->ComponentAt(i));
    if (spare && !spare->isPlaying()) return spare;
  }
  // With every spare busy, the caller gets a source that is still playing.
  return main;
}

// The settings panel: paired on/off buttons for sound and music, each tap flipping and storing
// its switch, and a link to the game's store page.
#pragma once

#include <span>

#include "platform/object.h"
#include "platform/operations.h"
#include "platform/ref.h"

class Setting : public engine::WithOperations<Setting> {
 public:
  // Exactly one of each pair shows: the on-button while the feature is on.
  engine::Ref<engine::Object> onSoundButton;
  engine::Ref<engine::Object> offSoundButton;
  engine::Ref<engine::Object> onMusicButton;
  engine::Ref<engine::Object> offMusicButton;

  // The panel's buttons.
  void SoundControl();
  void MusicControl();
  void RateUs();
  static std::span<const engine::Operation<Setting>> Operations();

  void Start() override;
};

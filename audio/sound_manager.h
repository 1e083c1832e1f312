// The game's one sound service: the music of each scene, and the effect clips and sources every
// screen plays through, silenced by the player's two switches.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/present/audio_clip.h"
#include "platform/present/audio_source.h"
#include "platform/ref.h"

class SoundManager : public engine::Component {
 public:
  // The surviving manager; a later copy removes itself when it is created.
  static engine::Ref<SoundManager> Instance;
  // Stored as 1 under their keys while set; loaded whenever a manager is created.
  static bool isStopTheMusic;      // true: music is off
  static bool isStopTheVolume;     // true: sound effects are off
  static bool isStopTheVibration;  // true: vibration is off; nothing reads it yet

  static constexpr const char* kMusicKey = "isStopTheMusic";
  static constexpr const char* kVolumeKey = "isStopTheVolume";
  static constexpr const char* kVibrationKey = "isStopTheVibration";
  static constexpr float kGameplayMusicVolume = 0.3f;
  static constexpr float kMenuMusicVolume = 1.0f;

  engine::AudioClipRef bgMusicMainmenu;  // the menus' music, and every scene's but the game's
  engine::AudioClipRef bgMusicGamplay;   // music of the gameplay scene
  engine::AudioClipRef btnClick1;        // the ordinary button click
  engine::AudioClipRef btnClick2;        // the second click (more games)
  engine::AudioClipRef pick;             // a goods item is picked up
  engine::AudioClipRef drop;             // a goods item is dropped
  engine::AudioClipRef modelDone;        // three like goods on a rack are cleared
  engine::AudioClipRef lvlComplete;      // a level is won
  engine::Ref<engine::AudioSource> clickSource;      // interface clicks
  engine::Ref<engine::AudioSource> gameplaySource1;  // board and level sounds
  engine::Ref<engine::AudioSource> gameplaySource2;  // a spare effect source

  // Plays `sfx` as the music, or stops the music while it is switched off.
  void PlayMusic(const engine::AudioClipRef& sfx);
  // Plays `clip` on `objectToHandle`; `overrideIt` restarts a source that is already playing.
  void PlaySfx(engine::AudioSource* objectToHandle, const engine::AudioClipRef& clip,
               bool overrideIt);
  // The same, with the clip the source already has.
  void PlaySfx(engine::AudioSource* objectToHandle, bool overrideIt);

  // The source on the manager's own object that plays the music.
  engine::AudioSource* musicSource() const { return musicSource_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void LoadSwitches();
  void OnSceneLoaded(const std::string& scene);

  engine::Ref<engine::AudioSource> musicSource_;
  int sceneListener_ = 0;
};

namespace engine {
class Engine;
}

// The manager's object as every scene authors it: the music source on the manager's own
// object, and one child object per effect source. The caller sets the clips.
SoundManager& BuildSoundManager(engine::Engine& engine);

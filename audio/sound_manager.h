// The game's one sound service: the music of each scene, and the effect clips and sources every
// screen plays through, silenced by the player's two switches.
#pragma once

#include <string>
#include <vector>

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

  // Sounds beside the authored eight, played on the board's voices like its own.
  engine::AudioClipRef freeze;     // the freeze booster is used
  engine::AudioClipRef shuffle;    // the reshuffle booster is used
  engine::AudioClipRef findMatch;  // the find-match booster takes a triple
  engine::AudioClipRef coin;       // a flying coin lands on its counter
  engine::AudioClipRef tick;       // each of the countdown's last seconds
  // modelDone one step higher each, for clears that follow each other closely.
  std::vector<engine::AudioClipRef> modelDoneRising;
  // Clears closer together than this (game seconds) climb one step each.
  static constexpr double kClearSuccessionSeconds = 3.0;

  // Board and level effects that may overlap go to a free voice: gameplaySource1 when it is
  // idle, else the first idle one of a few spare sources on a child of the manager's object
  // (made when first needed, so they live as long as the manager), else a new spare, up to
  // kMaxSpareVoices; only past that gameplaySource1 again, where the no-restart rule keeps
  // what plays.
  static constexpr int kSpareVoices = 3;
  static constexpr int kMaxSpareVoices = 16;
  static constexpr const char* kSpareVoicesName = "BoardVoices";
  engine::AudioSource* FreeEffectVoice();
  // PlaySfx of `clip` on a free voice.
  void PlayOnFreeVoice(const engine::AudioClipRef& clip);

  // The clip for a triple cleared now: modelDone, or a step higher than the last clear's when
  // that one was within kClearSuccessionSeconds.
  const engine::AudioClipRef& ClearInSuccession();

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
  double lastClear_ = -1e9;
  std::size_t clearStep_ = 0;
};

namespace engine {
class Engine;
}

// The manager's object as every scene authors it: the music source on the manager's own
// object, and one child object per effect source. The caller sets the clips.
SoundManager& BuildSoundManager(engine::Engine& engine);

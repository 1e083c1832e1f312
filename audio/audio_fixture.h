// A headless engine with the game's scene names in its build list and a sound manager in the
// first one, as the launch road has it; clips are one second of silence, named for what they
// stand for.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/present/audio_source.h"
#include "platform/present/audio_system.h"
#include "platform/testing/engine_fixture.h"
#include "progress/player_pref_controller.h"

class AudioFixture : public engine::EngineFixture {
 protected:
  engine::AudioClipRef menu = Clip("menu"), game = Clip("game"), click = Clip("click"),
                       pick = Clip("pick"), drop = Clip("drop");
  std::function<void(engine::Engine&)> extra;  // more objects for every scene

  // "MainMenu" (with the manager), "Gameplay" and "Gallery", in that order.
  void AddScenes() {
    auto build = [this](bool withManager) {
      return [this, withManager](engine::Engine& e) {
        if (withManager) {
          SoundManager& m = BuildSoundManager(e);
          m.bgMusicMainmenu = menu;
          m.bgMusicGamplay = game;
          m.btnClick1 = click;
          m.pick = pick;
          m.drop = drop;
        }
        if (extra) extra(e);
      };
    };
    engine.AddScene("MainMenu", build(true));
    engine.AddScene("Gameplay", build(false));
    engine.AddScene("Gallery", build(false));
  }
  void Launch() {
    AddScenes();
    engine.LoadScene(std::size_t(0));
    Step();
  }
  void Load(const char* scene) {
    engine.LoadScene(scene);
    Step();
    Step();
  }
  static void Store(const char* key, int value) {
    PlayerPrefController::Store().SetInt(key, value);
  }

  static engine::AudioClipRef Clip(const char* name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(44100, 0.0f);  // one second
    return clip;
  }
  SoundManager& manager() { return *SoundManager::Instance; }
  engine::RecordingAudioBackend& audio() { return engine.Get<engine::AudioSystem>().recording(); }
  int Plays(const char* clip) { return audio().PlayCount(clip); }
  // The clips playing now, by name.
  std::vector<std::string> Playing() { return audio().Playing(); }
  // The voice that last started `clip`, or 0.
  engine::VoiceId LastVoice(const char* clip) {
    engine::VoiceId voice = 0;
    for (const engine::AudioEvent& e : audio().events())
      if (e.kind == engine::AudioEvent::Kind::Play && e.clip == clip) voice = e.voice;
    return voice;
  }
};

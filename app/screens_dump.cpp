/*
 * Adds the state of the screens around the game to a JSON dump: splash, consent, menu, booster
 * flags, music, popups, title and camera zoom. AddScreensDump sets one key for each, and a helper
 * behind most of them looks up its component in the running scene and reads it at that moment. A
 * part that is absent gives null, so the keys stay the same in every scene and a reader can tell
 * absent from zero or empty. Nothing is kept between calls.
 */
#include "app/screens_dump.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/animator.h"
#include "platform/present/audio_clip.h"
#include "platform/present/audio_source.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/text.h"
#include "progress/player_pref_controller.h"
#include "screens/loading.h"
#include "screens/main_menu.h"
#include "screens/splash.h"
#include "ui_animation/play_animation.h"
#include "ui_animation/popup_animation.h"
#include "ui_animation/title_anim.h"

namespace app {
namespace {

using nlohmann::json;
using P = PlayerPrefController;

// A missing label gives null, while a label with no text gives an empty string.
json TextOf(const engine::Ref<engine::Text>& text) {
  return text ? json(text->text) : json(nullptr);
}

json SplashFields(engine::Engine& e) {
  const Splash* splash = e.FindObjectOfType<Splash>();
  if (!splash) return nullptr;
  const engine::Object* bar = splash->Loading.get();
  const engine::Image* image = bar ? bar->GetComponent<engine::Image>() : nullptr;
  // Both branches are wrapped in json because a number and nullptr have no common type for the
  // conditional. A splash without its bar or image still gives an object, with a null fill.
  return {{"fill", image ? json(image->fillAmount()) : json(nullptr)}};
}

json ConsentFields(engine::Engine& e) {
  const Loading* consent = e.FindObjectOfType<Loading>();
  if (!consent) return nullptr;
  // Tested for presence before it is read, so a countdown that has reached 0 shows as 0 and only
  // an absent one as null.
  const auto left = consent->secondsLeft();
  return {{"secondsLeft", left ? json(*left) : json(nullptr)}};
}

// Every button of the scene by its object's name: whether it shows (its object is active) and
// takes a press.
json Buttons(engine::Engine& e) {
  std::vector<engine::Button*> buttons;  // the hidden ones too
  // The same vector is passed for each root, so this relies on the call adding to it and not
  // clearing it.
  for (std::size_t i = 0; i < e.RootCount(); ++i) e.Root(i).GetComponentsInChildren(buttons, true);
  // Made an array up front, so a scene without buttons gives an empty list and not null.
  json out = json::array();
  for (const engine::Button* b : buttons)
    out.push_back({{"name", b->object().name()},
                   {"visible", b->object().ActiveInHierarchy()},
                   {"interactable", b->object().ActiveInHierarchy() && b->IsInteractable()}});
  return out;
}

// The labels are reported as the text on screen, while the stocks come from the stored
// preferences, so the two can be compared.
json MenuFields(engine::Engine& e) {
  const MainMenu* menu = e.FindObjectOfType<MainMenu>();
  if (!menu) return nullptr;
  // Either reference may be empty: without a panel, open is false, and with nothing selected,
  // selected is null.
  const engine::Object* panel = menu->lvlPanel.get();
  const engine::Object* selected = menu->lastSelect.get();
  return {{"level", TextOf(menu->lvlTxt)},
          {"hearts", TextOf(menu->heartTxt)},
          {"coins", TextOf(menu->coinTxt)},
          {"boosterCounts",
           {{"Hammer", TextOf(menu->hammerTxt)},
            {"Timer", TextOf(menu->timerTxt)},
            {"Star", TextOf(menu->starTxt)}}},
          {"levelPanel",
           {{"open", panel && panel->ActiveInHierarchy()},
            {"selected", selected ? json(selected->name()) : json(nullptr)},
            {"stocks",
             {{"lvlTimerPower", P::LvlTimerBooster()},
              {"lvlStarPower", P::LvlStarBooster()},
              {"lvlMatchPower", P::LvlMatchBooster()}}}}},
          {"buttons", Buttons(e)}};
}

// Needs no engine, as the sound manager is reached through its static instance. A source without a
// clip still reports its volume and whether it plays.
json MusicFields() {
  const SoundManager* sound = SoundManager::Instance.get();
  const engine::AudioSource* music = sound ? sound->musicSource() : nullptr;
  if (!music) return nullptr;
  return {{"clip", music->clip ? json(music->clip->name) : json(nullptr)},
          {"volume", music->volume},
          {"playing", music->isPlaying()}};
}

// Each popup that shows: its object, its content's scale and its dimmer's alpha.
json Popups(engine::Engine& e) {
  std::vector<PopupAnimation*> popups;
  e.FindObjectsOfType(popups);
  json out = json::array();
  for (const PopupAnimation* p : popups) {
    // The test covers the parents too, so a popup under a hidden object is left out.
    if (!p->object().ActiveInHierarchy()) continue;
    const engine::RectTransform* content = p->content.get();
    const engine::Image* dimmer = p->background.get();
    out.push_back({{"name", p->object().name()},
                   {"scale", content ? json(content->object().localScale().x) : json(nullptr)},
                   {"alpha", dimmer ? json(dimmer->color().a) : json(nullptr)}});
  }
  return out;
}

// The title's letters pop from a hundredth of their size to full: the share of the way the
// letters have come, and how many are fully in.
json TitleFields(engine::Engine& e) {
  const TitleAnim* title = e.FindObjectOfType<TitleAnim>();
  if (!title) return nullptr;
  double sum = 0;
  int letters = 0, in = 0;
  for (const auto* line : {&title->title1, &title->title2})
    for (const engine::Ref<engine::Object>& letter : *line) {
      // Empty entries are skipped before the count, so they don't hold the progress below 1.
      if (!letter) continue;
      const float scale = letter->localScale().x;
      // Capped at 1 so that a letter popping past full size can't make up for one still small.
      // Scales of 1, 1.1, 0.5 and 0.01 give 2.51 over 4 letters, a progress of 0.6275, with 2
      // letters in.
      sum += std::min(1.0f, scale);
      ++letters;
      if (scale >= 0.999f) ++in;
    }
  return {{"progress", letters ? sum / letters : 0.0}, {"lettersIn", in}, {"letters", letters}};
}

// The camera's zoom onto the shelf: its animator's state time over the state's length.
json ZoomFields(engine::Engine& e) {
  const PlayAnimation* zoom = e.FindObjectOfType<PlayAnimation>();
  if (!zoom) return nullptr;
  const engine::Camera* camera = zoom->orthographicCamera.get();
  const engine::Animator* animator = zoom->object().GetComponent<engine::Animator>();
  const double length = animator ? animator->currentLength() : 0;
  // A missing or disabled animator, or a state of no length, counts as a finished zoom with
  // progress 1. Testing this first also keeps the division below from a null animator or a zero
  // length. At 0.5 s into a 2 s state the progress is 0.25, and past the end it stays at 1.
  const bool running = animator && animator->enabled();
  return {{"progress", !running || length <= 0 ? 1.0 : std::min(1.0, animator->stateTime() / length)},
          {"orthographicSize", camera ? json(camera->orthographicSize) : json(nullptr)}};
}

}  // namespace

// The dump must be an object or still null, since setting a key on any other JSON value throws.
// Keys already there under other names are kept.
void AddScreensDump(engine::Engine& e, json& dump) {
  dump["splash"] = SplashFields(e);
  dump["consent"] = ConsentFields(e);
  dump["menu"] = MenuFields(e);
  // Read from static flags and not from a scene object, so this entry is filled in every scene.
  dump["preLevel"] = {{"isTimerBoosterLvl", P::isTimerBoosterLvl},
                      {"isStarBoosterLvl", P::isStarBoosterLvl},
                      {"isHammerBoosterLvl", P::isHammerBoosterLvl}};
  dump["music"] = MusicFields();
  dump["popups"] = Popups(e);
  dump["title"] = TitleFields(e);
  dump["zoom"] = ZoomFields(e);
}

}  // namespace app

// The settings popup: each switch is a pair of buttons at one place, only one of them shown.
#include "content/scenes/settings_panel.h"

#include <string>

#include "audio/setting.h"
#include "content/art/interface_art.h"
#include "content/scenes/comfort_settings.h"
#include "content/scenes/popup_panel.h"
#include "content/scenes/title_text.h"
#include "platform/engine.h"
#include "platform/present/scene_kit.h"

namespace content {
namespace {

using engine::Object;
using engine::Vec2;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kInk{0.30f, 0.20f, 0.10f, 1};
constexpr Vec2 kCard{800, 1180};
constexpr Vec2 kSwitch{300, 130};

// One half of a switch: a coloured button with the feature's icon, if it has one, and its state.
Object& SwitchButton(engine::Engine& e, Object& row, std::string name, bool on,
                     engine::PictureRef icon, engine::Component& settings, const char* operation) {
  // Both halves of a switch take this same spot in the row, so they overlap unless one of them is
  // switched off.
  Object& o = engine::UiElement(e, row, std::move(name), {150, 0}, kSwitch);
  engine::AddImage(o, art::Button(on ? art::ButtonColor::Green : art::ButtonColor::Gray,
                                  int(kSwitch.x), int(kSwitch.y), 1));
  // The comfort switches pass no icon and get none.
  if (icon)
    engine::AddImage(engine::UiElement(e, o, "Icon", {-80, 6}, {88, 88}), std::move(icon));
  StrokedCaption(
      engine::AddText(engine::UiElement(e, o, "Caption", {icon ? 40.0f : 0.0f, 6}, {150, 90}),
                      on ? "On" : "Off", 58, kWhite));
  // Both halves of a pair are bound to the same operation, which isn't told which half was
  // pressed: the target has to go by its own state.
  engine::AddButton(o, settings, operation);
  return o;
}

// The label spans x from -320 to -20 and the switch from 0 to 300, inside a row 680 wide. A longer
// label needs a smaller font rather than a wider box, which would run under the switch.
Object& SwitchRow(engine::Engine& e, Object& card, const char* label, float y,
                  float fontSize = 64) {
  Object& row =
      engine::UiElement(e, card, std::string(label) + "Row", {0, y}, {kCard.x - 120, 140});
  engine::AddText(engine::UiElement(e, row, "Label", {-170, 0}, {300, 100}), label, fontSize,
                  kInk, engine::TextAlign::Left);
  return row;
}

// The two switches for a calmer or clearer screen, under the sound ones, plain on and off.
void ComfortRows(engine::Engine& e, const PopupPanel& popup) {
  // Sits on the popup's root beside Setting, so both switch on and off with the panel.
  auto& comfort = popup.root.AddComponent<ComfortSettings>();
  // Fills the two references the component keeps for one switch; on and off must be passed in that
  // order.
  auto pair = [&](Object& row, const char* name, const char* operation, engine::Ref<Object>& on,
                  engine::Ref<Object>& off) {
    on = &SwitchButton(e, row, std::string(name) + "On", true, nullptr, comfort, operation);
    off = &SwitchButton(e, row, std::string(name) + "Off", false, nullptr, comfort, operation);
  };
  // These labels are longer than "Sound" and "Music", hence 42 instead of the default 64.
  pair(SwitchRow(e, popup.card, "Reduce motion", -40, 42), "ReduceMotion", "ReduceMotionControl",
       comfort.onMotionButton, comfort.offMotionButton);
  pair(SwitchRow(e, popup.card, "Bigger goods", -210, 42), "BiggerGoods", "BiggerGoodsControl",
       comfort.onGoodsButton, comfort.offGoodsButton);
  // Called while the scene is being built, with the panel still off, so the stored choices don't
  // wait for the player to open the settings.
  ComfortSettings::ApplyStored();
}

}  // namespace

// Rows are 140 tall and set 170 apart, at y = 300, 130, -40 and -210, which leaves gaps of 30. A
// fifth row at -380 would run into the rate button, whose top edge is at -350.
Setting& BuildSettingsPanel(engine::Engine& e, Object& canvas) {
  const PopupPanel popup = BuildPopupPanel(e, canvas, "SettingsPanel", kCard, "Settings");
  // Must go on the root, not the card: BuildSettingsButton takes this component's object as the
  // popup to switch on.
  auto& settings = popup.root.AddComponent<Setting>();
  AddCloseButton(e, popup);

  Object& sound = SwitchRow(e, popup.card, "Sound", 300);
  // The component keeps both halves, so it can swap them when the setting changes.
  settings.onSoundButton = &SwitchButton(e, sound, "SoundOn", true, art::SoundIcon(true, 88, 1),
                                         settings, "SoundControl");
  settings.offSoundButton = &SwitchButton(e, sound, "SoundOff", false, art::SoundIcon(false, 88, 1),
                                          settings, "SoundControl");
  Object& music = SwitchRow(e, popup.card, "Music", 130);
  settings.onMusicButton = &SwitchButton(e, music, "MusicOn", true, art::MusicIcon(true, 88, 1),
                                         settings, "MusicControl");
  settings.offMusicButton = &SwitchButton(e, music, "MusicOff", false, art::MusicIcon(false, 88, 1),
                                          settings, "MusicControl");

  ComfortRows(e, popup);

  Object& rate = engine::UiElement(e, popup.card, "RateUsButton", {0, -420}, {460, 140});
  engine::AddImage(rate, art::Button(art::ButtonColor::Orange, 460, 140, 1));
  engine::AddImage(engine::UiElement(e, rate, "Icon", {-150, 6}, {84, 84}),
                   art::IconPicture(art::Icon::Star, 84, 1));
  StrokedCaption(engine::AddText(engine::UiElement(e, rate, "Caption", {40, 6}, {300, 100}),
                                 "Rate us", 62, kWhite));
  engine::AddButton(rate, settings, "RateUs");
  return settings;
}

Object& BuildSettingsButton(engine::Engine& e, Object& parent, Vec2 at, Setting& settings) {
  Object& gear = engine::UiElement(e, parent, "SettingsButton", at, {118, 96});
  engine::AddImage(gear, art::Button(art::ButtonColor::Blue, 118, 96, 1));
  engine::AddImage(engine::UiElement(e, gear, "Icon", {0, 4}, {70, 70}),
                   art::IconPicture(art::Icon::Gear, 70, 1));
  // The opener lives on the gear, which stays on while the popup is off, and serves as the
  // button's target.
  auto& open = gear.AddComponent<PopupOpen>();
  // This is the popup's root, where BuildSettingsPanel put the Setting. Switching on a child
  // instead would show nothing, since its root would still be off.
  open.popup = &settings.object();
  engine::AddButton(gear, open, "Open");
  return gear;
}

}  // namespace content

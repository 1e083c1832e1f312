// The settings popup: each switch is a pair of buttons at one place, only one of them shown.
#include "content/scenes/settings_panel.h"

#include <string>

#include "audio/setting.h"
#include "content/art/interface_art.h"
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
constexpr Vec2 kCard{800, 860};
constexpr Vec2 kSwitch{300, 130};

// One half of a switch: a coloured button with the feature's icon and its state.
Object& SwitchButton(engine::Engine& e, Object& row, std::string name, bool on,
                     engine::PictureRef icon, Setting& settings, const char* operation) {
  Object& o = engine::UiElement(e, row, std::move(name), {150, 0}, kSwitch);
  engine::AddImage(o, art::Button(on ? art::ButtonColor::Green : art::ButtonColor::Gray,
                                  int(kSwitch.x), int(kSwitch.y), 1));
  engine::AddImage(engine::UiElement(e, o, "Icon", {-80, 6}, {88, 88}), std::move(icon));
  StrokedCaption(engine::AddText(engine::UiElement(e, o, "Caption", {40, 6}, {150, 90}),
                                 on ? "On" : "Off", 58, kWhite));
  engine::AddButton(o, settings, operation);
  return o;
}

Object& SwitchRow(engine::Engine& e, Object& card, const char* label, float y) {
  Object& row =
      engine::UiElement(e, card, std::string(label) + "Row", {0, y}, {kCard.x - 120, 140});
  engine::AddText(engine::UiElement(e, row, "Label", {-170, 0}, {300, 100}), label, 64, kInk,
                  engine::TextAlign::Left);
  return row;
}

}  // namespace

Setting& BuildSettingsPanel(engine::Engine& e, Object& canvas) {
  const PopupPanel popup = BuildPopupPanel(e, canvas, "SettingsPanel", kCard, "Settings");
  auto& settings = popup.root.AddComponent<Setting>();
  AddCloseButton(e, popup);

  Object& sound = SwitchRow(e, popup.card, "Sound", 150);
  settings.onSoundButton = &SwitchButton(e, sound, "SoundOn", true, art::SoundIcon(true, 88, 1),
                                         settings, "SoundControl");
  settings.offSoundButton = &SwitchButton(e, sound, "SoundOff", false, art::SoundIcon(false, 88, 1),
                                          settings, "SoundControl");
  Object& music = SwitchRow(e, popup.card, "Music", -20);
  settings.onMusicButton = &SwitchButton(e, music, "MusicOn", true, art::MusicIcon(true, 88, 1),
                                         settings, "MusicControl");
  settings.offMusicButton = &SwitchButton(e, music, "MusicOff", false, art::MusicIcon(false, 88, 1),
                                          settings, "MusicControl");

  Object& rate = engine::UiElement(e, popup.card, "RateUsButton", {0, -230}, {460, 140});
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
  auto& open = gear.AddComponent<PopupOpen>();
  open.popup = &settings.object();
  engine::AddButton(gear, open, "Open");
  return gear;
}

}  // namespace content

// Popup panels: the layout and the animation's authored values shared by every popup.
#include "content/scenes/popup_panel.h"

#include "content/art/interface_art.h"
#include "content/scenes/sound_clips.h"
#include "platform/engine.h"
#include "platform/present/button.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_kit.h"
#include "ui_animation/popup_animation.h"

namespace content {
namespace {

constexpr float kDimAlpha = 0.6f;
const engine::Color kTitleInk{0.45f, 0.22f, 0.10f, 1};

}  // namespace

// Builds from the outside in: root, dimmer, card, title, then the animation that needs the
// dimmer's image and the card's transform. The result holds references, so it is good only while
// those objects live.
PopupPanel BuildPopupPanel(engine::Engine& e, engine::Object& canvas, std::string name,
                           engine::Vec2 cardSize, std::string title) {
  const engine::Vec2 screen{float(e.app().screenWidth), float(e.app().screenHeight)};
  engine::Object& root =
      engine::UiElement(e, canvas, std::move(name), {screen.x / 2, screen.y / 2}, screen);
  // Off before the animation component is added; PopupOpen::Open switches this same object on
  // later.
  root.SetActive(false);
  // The dimmer comes first: the popup's second sound source goes on its first child.
  engine::Object& dimmer = engine::UiElement(e, root, "Background", {0, 0}, screen);
  // No picture and zero alpha: the dimmer starts fully clear, and the animation is given kDimAlpha
  // as the alpha to end at.
  engine::Image& dim = engine::AddImage(dimmer, nullptr, {0, 0, 0, 0});
  dim.raycastTarget = true;  // nothing behind an open popup takes a press
  engine::Object& card = engine::UiElement(e, root, "Content", {0, 40}, cardSize);
  engine::AddImage(card, art::Panel(int(cardSize.x), int(cardSize.y), 1));
  // On a card 800 by 1180 the title sits at y = 590 - 110 = 480 and is 640 wide, which leaves 80
  // free on each side.
  if (!title.empty())
    engine::AddText(
        engine::UiElement(e, card, "Title", {0, cardSize.y / 2 - 110}, {cardSize.x - 160, 110}),
        std::move(title), 78, kTitleInk);

  auto& popup = root.AddComponent<PopupAnimation>();
  popup.animationType = PopupAnimationType::scale;
  popup.background = &dim;
  popup.content = card.GetComponent<engine::RectTransform>();
  popup.backgroundEndAlpha = kDimAlpha;
  popup.endScale = 1;
  popup.openSound = MakeGameSounds().popupOpen;
  popup.closeSound = MakeGameSounds().popupClose;
  return {root, card, popup};
}

engine::Object& AddCloseButton(engine::Engine& e, const PopupPanel& popup) {
  return AddCloseCross(e, popup.card, popup.animation, "OnHide");
}

engine::Object& AddCloseCross(engine::Engine& e, engine::Object& card, engine::Component& target,
                              const char* operation) {
  // The card must have a RectTransform, as the result is used unchecked. For a card 800 by 1180
  // the cross is centred at (360, 550), so its 120-unit square overhangs the corner by 20 both
  // ways.
  const engine::Vec2 size = card.GetComponent<engine::RectTransform>()->size;
  engine::Object& close = engine::UiElement(e, card, "CloseButton",
                                            {size.x / 2 - 40, size.y / 2 - 40}, {120, 120});
  engine::AddImage(close, art::Button(art::ButtonColor::Red, 120, 120, 1));
  engine::AddImage(engine::UiElement(e, close, "Icon", {0, 6}, {64, 64}),
                   art::IconPicture(art::Icon::Cross, 64, 1));
  // The operation is bound by its name, so renaming it in the target's table means changing the
  // string the caller passes too.
  engine::AddButton(close, target, operation);
  return close;
}

void PopupOpen::Open() {
  if (popup) popup->SetActive(true);
}

std::span<const engine::Operation<PopupOpen>> PopupOpen::Operations() {
  // Static, because the returned span points into the table and outlives the call.
  static constexpr engine::Operation<PopupOpen> table[] = {{"Open", &PopupOpen::Open}};
  return table;
}

}  // namespace content

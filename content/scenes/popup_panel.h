// A popup as every scene authors it: a full-screen dimmer that takes every press, a card that
// pops in with the popup animation and its sounds, a title, and a close button.
#pragma once

#include <span>
#include <string>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/operations.h"
#include "platform/ref.h"

class PopupAnimation;

namespace content {

struct PopupPanel {
  engine::Object& root;  // switched off until shown
  engine::Object& card;  // the content that pops; children go here
  PopupAnimation& animation;
};

// Under `canvas`, centred on the screen; `title` empty: none.
PopupPanel BuildPopupPanel(engine::Engine& engine, engine::Object& canvas, std::string name,
                           engine::Vec2 cardSize, std::string title);
// A round close button at the card's top right corner, bound to the popup's OnHide.
engine::Object& AddCloseButton(engine::Engine& engine, const PopupPanel& popup);
// The same cross at the top-right corner of any popup's card, calling `operation` of `target`.
engine::Object& AddCloseCross(engine::Engine& engine, engine::Object& card,
                              engine::Component& target, const char* operation);

// Switches a popup on, which opens it: what a button that shows a popup is bound to.
class PopupOpen : public engine::WithOperations<PopupOpen> {
 public:
  engine::Ref<engine::Object> popup;
  void Open();
  static std::span<const engine::Operation<PopupOpen>> Operations();
};

}  // namespace content

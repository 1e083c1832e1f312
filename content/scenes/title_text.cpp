/*
 * Builds large text from two overlaid copies, a shifted shadow and an outlined face, and gives
 * captions a stroke that scales with their letters.
 */
#include "content/scenes/title_text.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/present/scene_kit.h"
#include "platform/present/text.h"

namespace content {

engine::Object& ShadowedText(engine::Engine& e, engine::Object& parent, std::string name,
                             engine::Vec2 at, engine::Vec2 size, std::string text, float fontSize,
                             engine::Color face) {
  engine::Object& o = engine::UiElement(e, parent, std::move(name), at, size);
  // At size 100 the drop is 7, which puts the shadow at (4.2, -7).
  const float drop = fontSize * 0.07f;
  engine::AddText(engine::UiElement(e, o, "Shadow", {drop * 0.6f, -drop}, size), text, fontSize,
                  kTitleShadow);
  engine::Text& shown =
      engine::AddText(engine::UiElement(e, o, "Face", {0, 0}, size), std::move(text), fontSize, face);
  // The floor of 3 holds up to a size of about 66; at 100 the stroke is 4.5.
  shown.outlineWidth = std::max(3.0f, fontSize * 0.045f);
  shown.outlineColor = kTitleStroke;
  return o;
}

engine::Text& StrokedCaption(engine::Text& text) {
  text.outlineWidth = std::max(2.5f, text.fontSize * 0.055f);
  text.outlineColor = kCaptionStroke;
  return text;
}

}  // namespace content

#include "content/scenes/title_text.h"

#include "platform/object.h"
#include "platform/present/scene_kit.h"

namespace content {

engine::Object& ShadowedText(engine::Engine& e, engine::Object& parent, std::string name,
                             engine::Vec2 at, engine::Vec2 size, std::string text, float fontSize,
                             engine::Color face) {
  engine::Object& o = engine::UiElement(e, parent, std::move(name), at, size);
  const float drop = fontSize * 0.05f;
  engine::AddText(engine::UiElement(e, o, "Shadow", {drop * 0.6f, -drop}, size), text, fontSize,
                  kTitleShadow);
  engine::AddText(engine::UiElement(e, o, "Face", {0, 0}, size), std::move(text), fontSize, face);
  return o;
}

}  // namespace content

// Big interface text with a stroke and a drop shadow, so the game's name reads as a logo over
// the light backdrop; and the stroke every caption on a coloured button gets.
#pragma once

#include <string>

#include "platform/math.h"

namespace engine {
class Engine;
class Object;
class Text;
}  // namespace engine

namespace content {

inline constexpr engine::Color kTitleGold{1, 0.86f, 0.30f, 1};
inline constexpr engine::Color kTitleShadow{0.35f, 0.16f, 0.06f, 0.85f};
inline constexpr engine::Color kTitleStroke{0.42f, 0.18f, 0.04f, 1};
inline constexpr engine::Color kCaptionStroke{0.12f, 0.08f, 0.06f, 1};

// An element at `at` in `parent` holding the shadow, then the face on top of it.
engine::Object& ShadowedText(engine::Engine& e, engine::Object& parent, std::string name,
                             engine::Vec2 at, engine::Vec2 size, std::string text, float fontSize,
                             engine::Color face = kTitleGold);

// A dark stroke around a light caption, its width following the size of the letters.
engine::Text& StrokedCaption(engine::Text& text);

}  // namespace content

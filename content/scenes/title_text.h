// Big interface text with a drop shadow, so the game's name reads over the light backdrop.
#pragma once

#include <string>

#include "platform/math.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace content {

inline constexpr engine::Color kTitleGold{1, 0.86f, 0.30f, 1};
inline constexpr engine::Color kTitleShadow{0.35f, 0.16f, 0.06f, 0.85f};

// An element at `at` in `parent` holding the shadow, then the face on top of it.
engine::Object& ShadowedText(engine::Engine& e, engine::Object& parent, std::string name,
                             engine::Vec2 at, engine::Vec2 size, std::string text, float fontSize,
                             engine::Color face = kTitleGold);

}  // namespace content

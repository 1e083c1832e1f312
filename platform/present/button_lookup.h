// Finding a button on screen by its object's name, and where a tap on it lands: what the
// scenario runner, autoplay and the screen tests press buttons with, as a player would.
#pragma once

#include <optional>
#include <string_view>

#include "platform/math.h"

namespace engine {

class Button;
class Engine;
class Object;

enum class ButtonLookup { Any, Interactable };

// The first live button, in the engine's order, whose object is named `name`; with
// Interactable only one that takes presses now. None when there is no such button.
Button* FindButton(const Engine& engine, std::string_view name,
                   ButtonLookup lookup = ButtonLookup::Any);
// The centre of an interface object's box in screen pixels, or none for an object without one.
std::optional<Vec2> ScreenCentre(const Object& object);

}  // namespace engine

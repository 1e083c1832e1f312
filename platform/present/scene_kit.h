// The scene kit: the small builders every scene is authored with (interface elements, images,
// texts, sprites, buttons), and the check that every button's binding names an operation its
// target has, run when a scene is built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/present/draw_list.h"
#include "platform/present/picture.h"

namespace engine {

class Button;
class Image;
class SpriteRenderer;
class Text;

// A root object with a canvas: its descendants' positions are screen pixels.
Object& CanvasRoot(Engine& engine, int sortingOrder = 0, std::string name = "Canvas");
// An interface element: an object at `at` in its parent with a box of `size` pixels.
Object& UiElement(Engine& engine, Object& parent, std::string name, Vec2 at, Vec2 size);
// A plain rectangle in `color` when `picture` is none.
Image& AddImage(Object& o, PictureRef picture, Color color = {});
Text& AddText(Object& o, std::string text, float size, Color color,
              TextAlign align = TextAlign::Center);
SpriteRenderer& AddSprite(Object& o, PictureRef picture, Vec2 size, std::string_view layer,
                          int order = 0);
// A button bound to `operation` of `target`; the object's image, if any, takes the pointer.
Button& AddButton(Object& o, Component& target, std::string operation);

// Lays the scene out again for a logical screen `height` pixels high (the width stays), as the
// window or the phone's viewport changes shape, without building it anew: each interface
// element at the top of its canvas keeps its distance from the top edge, those below the middle
// stay where they are, full-height ones (backdrops, covers, popups) take the new height and
// stay centred, cameras show the new height at the same pixels per unit, and world sprites as
// wide as the screen (backdrops) grow with it. Where an element sits is judged once, from the
// height it was built for, so shapes may change back and forth without drift.
void FitScreenHeight(Engine& engine, int height);

// A binding no press could carry out: its target is gone or has no such operation.
struct DanglingBinding {
  std::string button;     // the button's object
  std::string operation;  // what it is bound to
  bool targetMissing = false;
};
// Every dangling binding of every button in the scene, switched-off objects included.
std::vector<DanglingBinding> FindDanglingBindings(const Engine& engine);
// Logs one error line per dangling binding, naming the button and the operation; returns how
// many there were.
int CheckButtonBindings(const Engine& engine);
// The builder, followed by the binding check: how the game puts its scenes in the build list.
SceneBuilder CheckedScene(SceneBuilder builder);

}  // namespace engine

// Scene building helpers and the button binding check.
#include "platform/present/scene_kit.h"

#include <cmath>

#include "platform/log.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace engine {

namespace {

// Where an element was built, judged the first time the screen changes shape under it; it then
// moves by how far its edge has moved since the last change.
class ScreenAnchor : public Component {
 public:
  enum class Edge { Bottom, Top, Centre };
  Edge edge = Edge::Bottom;
  bool fullHeight = false;
  float appliedHeight = 0;  // the screen height the element is laid out for now

  // The height of the edge's line above the bottom of the screen. Only differences between two
  // heights are used: from 1920 to 2340, Top moves 420, Centre 210 and Bottom 0.
  float Shift(float height) const {
    switch (edge) {
      case Edge::Top: return height;
      case Edge::Centre: return height / 2;
      case Edge::Bottom: return 0;
    }
    return 0;
  }
};

// The first fit of an element adds a ScreenAnchor holding what was judged; later fits reuse it and
// measure from its appliedHeight, so oldHeight matters only on that first fit.
void FitElement(Object& o, bool topLevel, float oldHeight, float height) {
  auto* rect = o.GetComponent<RectTransform>();
  if (!rect) return;
  auto* anchor = o.GetComponent<ScreenAnchor>();
  if (!anchor) {
    // Half a pixel of slack lets a box with a rounded height still count as full: at 1920,
    // anything from 1919.5 up.
    const bool full = rect->size.y >= oldHeight - 0.5f;
    if (!topLevel && !full) return;  // it moves with its parent
    anchor = &o.AddComponent<ScreenAnchor>();
    anchor->fullHeight = full;
    anchor->appliedHeight = oldHeight;
    const float y = o.localPosition().y;
    // A nested full-height element has a position relative to its parent, so only its size may
    // change; shifting it as well would move it twice.
    if (!topLevel) anchor->edge = ScreenAnchor::Edge::Bottom;  // its parent moves it
    else if (full) anchor->edge = ScreenAnchor::Edge::Centre;
    else anchor->edge = y > oldHeight / 2 ? ScreenAnchor::Edge::Top : ScreenAnchor::Edge::Bottom;
  }
  const float grown = height - anchor->appliedHeight;
  Vec3 at = o.localPosition();
  // Adds the edge's movement to the present position instead of setting a fixed one, so an offset
  // given to the element between two fits survives. A Top element at 1830 goes to 2250 when the
  // height goes from 1920 to 2340.
  at.y += anchor->Shift(height) - anchor->Shift(anchor->appliedHeight);
  o.SetLocalPosition(at);
  if (anchor->fullHeight) rect->size.y += grown;
  anchor->appliedHeight = height;
}

// Every element under a canvas, switched-off ones too (a popup opens later at the new shape).
void FitCanvasTree(Object& o, bool topLevel, float oldHeight, float height) {
  FitElement(o, topLevel, oldHeight, height);
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    FitCanvasTree(o.Child(i), false, oldHeight, height);
}

// Handles the world part of the tree and hands a canvas's children over as top-level elements; the
// canvas object itself is left as it is.
void FitTree(Object& o, float oldHeight, float height, float width, float ppu) {
  if (o.GetComponent<Canvas>()) {
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      FitCanvasTree(o.Child(i), true, oldHeight, height);
    return;
  }
  // Scaling by the ratio keeps the pixels per unit: 9.6 at 1920 becomes 11.7 at 2340, both 100.
  if (auto* camera = o.GetComponent<Camera>()) camera->orthographicSize *= height / oldHeight;
  // Width in pixels decides what is a backdrop: 10.8 units at 100 pixels per unit is 1080, a full
  // 1080 screen. With no main camera ppu is 0 and no sprite grows.
  if (auto* sprite = o.GetComponent<SpriteRenderer>();
      sprite && ppu > 0 && sprite->size.x * o.WorldScale().x * ppu >= width - 0.5f)
    sprite->size.y *= height / oldHeight;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) FitTree(o.Child(i), oldHeight, height, width, ppu);
}

}  // namespace

void FitScreenHeight(Engine& engine, int height) {
  const float oldHeight = float(engine.app().screenHeight);
  if (height <= 0 || float(height) == oldHeight) return;
  const Camera* main = Camera::Main(engine);
  // Read before the walk, which changes the cameras' orthographicSize.
  const float ppu = main ? main->PixelsPerUnit() : 0;  // at the old height
  const float width = float(engine.app().screenWidth);
  for (std::size_t i = 0; i < engine.RootCount(); ++i)
    FitTree(engine.Root(i), oldHeight, float(height), width, ppu);
  engine.app().screenHeight = height;
}

Object& CanvasRoot(Engine& engine, int sortingOrder, std::string name) {
  Object& o = engine.CreateObject(std::move(name));
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

// The pivot keeps its default of 0.5, 0.5, so `at` is the middle of the box, relative to the
// parent.
Object& UiElement(Engine& engine, Object& parent, std::string name, Vec2 at, Vec2 size) {
  Object& o = engine.CreateObject(std::move(name), &parent);
  o.SetLocalPosition({at.x, at.y, 0});
  o.AddComponent<RectTransform>().size = size;
  return o;
}

Image& AddImage(Object& o, PictureRef picture, Color color) {
  auto& image = o.AddComponent<Image>();
  image.sprite = std::move(picture);
  image.SetColor(color);
  return image;
}

Text& AddText(Object& o, std::string text, float size, Color color, TextAlign align) {
  auto& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.SetColor(color);
  t.alignment = align;
  return t;
}

SpriteRenderer& AddSprite(Object& o, PictureRef picture, Vec2 size, std::string_view layer,
                          int order) {
  auto& sprite = o.AddComponent<SpriteRenderer>();
  sprite.sprite = std::move(picture);
  sprite.size = size;
  sprite.SetSortingLayerName(layer);
  sprite.sortingOrder = order;
  return sprite;
}

// Looks for the image only now, so add the image before the button.
Button& AddButton(Object& o, Component& target, std::string operation) {
  if (auto* image = o.GetComponent<Image>()) image->raycastTarget = true;
  auto& button = o.AddComponent<Button>();
  button.AddListener(target, std::move(operation));
  return button;
}

std::vector<DanglingBinding> FindDanglingBindings(const Engine& engine) {
  std::vector<Button*> buttons;
  for (std::size_t i = 0; i < engine.RootCount(); ++i)
    engine.Root(i).GetComponentsInChildren(buttons, true);
  std::vector<DanglingBinding> dangling;
  for (const Button* button : buttons)
    for (const ButtonBinding& binding : button->onClick) {
      const Component* target = binding.target.get();
      // A missing target is tested first, as there is nothing to ask for the operation. Each
      // broken binding gets its own entry, so one button can appear several times.
      if (!target || !target->HasOperation(binding.operation))
        dangling.push_back({button->object().name(), binding.operation, target == nullptr});
    }
  return dangling;
}

int CheckButtonBindings(const Engine& engine) {
  const std::vector<DanglingBinding> dangling = FindDanglingBindings(engine);
  for (const DanglingBinding& d : dangling)
    Log::Error("Button \"" + d.button + "\": " +
               (d.targetMissing ? "the target of \"" + d.operation + "\" is missing"
                                : "no operation named \"" + d.operation + "\""));
  return int(dangling.size());
}

// The check runs after the whole builder, so it also catches a target destroyed later in the same
// build. It only logs: the count is dropped and the scene stays as built.
SceneBuilder CheckedScene(SceneBuilder builder) {
  return [builder = std::move(builder)](Engine& engine) {
    builder(engine);
    CheckButtonBindings(engine);
  };
}

}  // namespace engine

// Scene building helpers and the button binding check.
#include "platform/present/scene_kit.h"

#include "platform/log.h"
#include "platform/present/button.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/rect_transform.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace engine {

Object& CanvasRoot(Engine& engine, int sortingOrder, std::string name) {
  Object& o = engine.CreateObject(std::move(name));
  o.AddComponent<Canvas>().sortingOrder = sortingOrder;
  return o;
}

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

SceneBuilder CheckedScene(SceneBuilder builder) {
  return [builder = std::move(builder)](Engine& engine) {
    builder(engine);
    CheckButtonBindings(engine);
  };
}

}  // namespace engine

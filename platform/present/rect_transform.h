// The box of an interface element, in screen pixels, around its object's world position.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/present/draw_list.h"

namespace engine {

class RectTransform final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::RectTransform;
  Vec2 size{100, 100};     // pixels, before the object's world scale
  Vec2 pivot{0.5f, 0.5f};  // where the object's position sits in the box, 0..1

  // Named after what it returns, as the interface code reads it.
  engine::ScreenRect ScreenRect() const;
  bool Contains(Vec2 screen) const;
};

}  // namespace engine

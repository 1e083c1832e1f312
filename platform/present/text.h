// A line of interface text in its object's RectTransform box.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/present/draw_list.h"

namespace engine {

class Text final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Text;
  std::string text;
  float fontSize = 48;  // pixels
  TextAlign alignment = TextAlign::Center;
  // A stroke around the letters, in pixels (0: none), so a caption reads on any backdrop.
  float outlineWidth = 0;
  Color outlineColor{0, 0, 0, 1};

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Color color_{0, 0, 0, 1};
};

}  // namespace engine

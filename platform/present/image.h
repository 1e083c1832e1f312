// An interface picture or plain rectangle filling its RectTransform, with an optional fill bar.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/present/picture.h"

namespace engine {

class Image final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Image;
  PictureRef sprite;            // none: a plain rectangle in the colour
  bool fillHorizontal = false;  // true: only fillAmount of the width shows, from the left
  bool raycastTarget = false;   // true: takes the pointer before anything under it

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  float fillAmount() const { return fillAmount_; }
  // Kept within 0..1: a larger value stores exactly 1, a smaller (or not-a-number) 0.
  void SetFillAmount(float amount);

 private:
  Color color_;
  float fillAmount_ = 1;
};

}  // namespace engine

// A picture drawn in the 2D world at its object's position, on a named sorting layer.
#pragma once

#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/present/picture.h"

namespace engine {

// The sorting layers in drawing order; the index is the draw rank. Unknown names give -1.
int SortingLayerIndex(std::string_view name);
inline constexpr const char* kDefaultSortingLayer = "Default";
// The last layer draws after the interface: a flight that must pass over the heads-up strip.
inline constexpr const char* kOverInterfaceSortingLayer = "OverInterface";

class SpriteRenderer final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::SpriteRenderer;
  PictureRef sprite;  // none: a plain rectangle in the tint colour
  int sortingOrder = 0;
  // World units. Follows the sprite's pixels / pixelsPerUnit whenever the sprite changes,
  // until it is once set by hand.
  Vec2 size{1, 1};

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  const std::string& sortingLayerName() const { return layerName_; }
  // An unknown layer logs an error and draws on "Default".
  void SetSortingLayerName(std::string_view name);
  int sortingLayerIndex() const { return layerIndex_; }

  // Brings `size` up to date with `sprite`; the renderer calls it every frame.
  void SyncSizeToSprite();

  void Awake() override { SyncSizeToSprite(); }

 private:
  Color color_;
  std::string layerName_ = kDefaultSortingLayer;
  int layerIndex_ = 0;
  const Picture* sizedFor_ = nullptr;
  Vec2 autoSize_{1, 1};
  bool sizeByHand_ = false;
};

}  // namespace engine

// The root of an interface tree: its descendants' world positions are logical screen pixels.
#pragma once

#include <vector>

#include "platform/component.h"

namespace engine {

class Engine;

class Canvas final : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Canvas;
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  // The logical screen is the reference size, so interface pixels are screen pixels.
  int sortingOrder = 0;  // between canvases: higher draws later, on top

  // Every live canvas that is not inside another canvas, in drawing order (sortingOrder, then
  // tree order). Clears `out` first; keeps its capacity.
  static void CollectRoots(Engine& engine, std::vector<Canvas*>& out);
};

}  // namespace engine

// Canvases: the roots of the interface, in the order they draw.
#include "platform/present/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/present/scene_walk.h"

namespace engine {

void Canvas::CollectRoots(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  WalkActiveObjects(engine, [&](Object& o) {
    if (auto* canvas = LiveComponent<Canvas>(o)) {
      out.push_back(canvas);
      return false;  // a canvas inside a canvas draws as part of it
    }
    return true;
  });
  // Stable: tree order stays within one sorting order (and the sort allocates nothing for a
  // handful of canvases, unlike stable_sort).
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
      std::swap(out[j - 1], out[j]);
}

}  // namespace engine

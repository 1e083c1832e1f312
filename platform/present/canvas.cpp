// Canvases: the roots of the interface, in the order they draw.
#include "platform/present/canvas.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/present/scene_walk.h"

namespace engine {

void Canvas::CollectRoots(Engine& engine, std::vector<Canvas*>& out) {
  out.clear();
  for (Component* c : engine.LiveOfKind(ComponentKind::Canvas)) {
    const Object& o = c->object();
    if (LiveComponent<Canvas>(o) != c) continue;  // an object's first live canvas stands for it
    bool nested = false;  // a canvas inside a canvas draws as part of it
    for (const Object* p = o.parent(); p && !nested; p = p->parent())
      nested = LiveComponent<Canvas>(*p) != nullptr;
    if (!nested) out.push_back(static_cast<Canvas*>(c));
  }
  // Tree order within one sorting order (the sort allocates nothing, unlike stable_sort).
  std::sort(out.begin(), out.end(), [&engine](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return engine.TreeOrder(a->object()) < engine.TreeOrder(b->object());
  });
}

}  // namespace engine

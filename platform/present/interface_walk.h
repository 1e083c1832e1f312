// Walks an interface tree in drawing order, carrying the CanvasGroup state down to each object.
#pragma once

#include "platform/object.h"
#include "platform/present/canvas_group.h"
#include "platform/present/scene_walk.h"

namespace engine {

// Calls visit(object, state) for every active object under (and including) `object`, where
// state already includes the object's own live CanvasGroup.
template <class F>
void WalkInterface(Object& object, GroupState state, F& visit) {
  if (!object.ActiveInHierarchy()) return;
  if (auto* g = LiveComponent<CanvasGroup>(object)) state = state.With(*g);
  visit(object, state);
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    WalkInterface(object.Child(i), state, visit);
}

}  // namespace engine

// Walks over the scene tree without allocating, for systems that look at it every frame.
#pragma once

#include "platform/engine.h"

namespace engine {

// Calls visit(object) for every active object in tree order (roots in creation order).
// visit returns false to skip the object's children.
template <class F>
void WalkActiveObjects(Object& object, F& visit) {
  if (!object.ActiveInHierarchy()) return;
  if (!visit(object)) return;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) WalkActiveObjects(object.Child(i), visit);
}

template <class F>
void WalkActiveObjects(const Engine& engine, F&& visit) {
  for (std::size_t i = 0; i < engine.RootCount(); ++i) WalkActiveObjects(engine.Root(i), visit);
}

// The first live component of kind T on the object, or nullptr.
template <class T>
T* LiveComponent(const Object& object) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsActiveAndEnabled()) continue;
    if (auto* t = detail::As<T>(c)) return t;
  }
  return nullptr;
}

}  // namespace engine

// Canvas groups: what an object inherits from the groups above it.
#include "platform/present/canvas_group.h"

#include "platform/object.h"
#include "platform/present/scene_walk.h"

namespace engine {

GroupState GroupStateOf(const Object& object) {
  GroupState state;
  for (const Object* o = &object; o; o = o->parent())
    if (auto* g = LiveComponent<CanvasGroup>(*o)) state = state.With(*g);
  return state;
}

}  // namespace engine

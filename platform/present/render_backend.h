// What shows a frame: a window, or a headless surface.
#pragma once

#include "platform/present/draw_list.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // The list and everything it points to are valid for the call only.
  virtual void Draw(const DrawList& list) = 0;
};

}  // namespace engine

// Something the platform itself puts over the game, such as an advert: it draws after the
// interface and is offered every press before the interface and the world are.
#pragma once

#include "platform/math.h"
#include "platform/present/draw_list.h"

namespace engine {

class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() = default;
  // Adds this frame's items on top of everything else.
  virtual void Draw(DrawList& list) = 0;
  // True when the overlay takes this press; its release then comes to it too.
  virtual bool TakePress(Vec2 screen) = 0;
  virtual void Release(Vec2 screen) = 0;
};

}  // namespace engine

// The word's child slides sideways within its parent, which stays where the board put it.
#include "content/scenes/praise_word_placement.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/present/camera.h"
#include "platform/present/sprite_renderer.h"

// Works out the shift afresh from the parent's position each time, never from the child's, so
// shifts don't add up over frames.
void PraiseWordPlacement::Update() {
  engine::SpriteRenderer* sprite = word.get();
  engine::Camera* camera = engine::Camera::Main(engine());
  if (!sprite || !camera) return;
  const float ppu = camera->PixelsPerUnit();
  if (ppu <= 0) return;
  const float halfView = float(engine().app().screenWidth) / ppu / 2;
  const float centre = camera->object().WorldPosition().x;
  // Measured at the pop's largest scale, so the word doesn't slide while it grows.
  const float half = sprite->size.x * widest / 2;
  const float x = object().WorldPosition().x;
  // With a half view of 5, a margin of 0.15 and a half word of 2, room is 2.85: a word at x = 4
  // shows at 2.85. A word too wide for the view gets room 0 and is centred.
  const float room = std::max(0.0f, halfView - margin - half);
  const float shown = std::clamp(x, centre - room, centre + room);
  engine::Object& child = sprite->object();
  engine::Vec3 local = child.localPosition();
  // The shift is in world units, so it is divided by the parent's scale; the floor keeps a zero
  // scale from dividing by zero.
  local.x = (shown - x) / std::max(object().WorldScale().x, 1e-3f);
  child.SetLocalPosition(local);
}

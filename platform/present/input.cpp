// Pointer delivery: the interface first, then the topmost world collider; the release goes back
// to whoever took the press.
#include "platform/present/input.h"

#include <climits>
#include <tuple>

#include "platform/present/animation_system.h"
#include "platform/present/audio_system.h"
#include "platform/present/box_collider_2d.h"
#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/interface_walk.h"
#include "platform/present/pointer_handler.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_walk.h"
#include "platform/present/sprite_renderer.h"

namespace engine {
namespace {

enum class Phase { Down, Up };

void Notify(Object& object, Phase phase) {
  // Index loop: a handler may add components, or destroy the object (its components then stop
  // being live, and the memory stays until the end of the frame).
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (!c.IsActiveAndEnabled()) continue;
    auto* handler = dynamic_cast<PointerHandler*>(&c);
    if (!handler) continue;
    if (phase == Phase::Down)
      handler->OnPointerDown();
    else
      handler->OnPointerUp();
  }
}

bool TakesPointer(const Object& object, Vec2 screen) {
  auto* rect = LiveComponent<RectTransform>(object);
  if (!rect || !rect->Contains(screen)) return false;
  if (LiveComponent<Button>(object)) return true;
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    auto* image = dynamic_cast<Image*>(&object.ComponentAt(i));
    if (image && image->IsActiveAndEnabled() && image->raycastTarget) return true;
  }
  return false;
}

// The button a hit belongs to: on the element itself or the nearest of its ancestors, so an icon
// on a button presses the button.
Button* ButtonOf(Object* hit) {
  for (Object* o = hit; o; o = o->parent()) {
    if (auto* b = LiveComponent<Button>(*o)) return b;
    if (o->GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
  // A press handler may be the first to play a sound or start an animator. Were their systems
  // made then, the engine would be adding a system while it walks its systems, so they are made
  // now, with the pointer.
  engine.Get<AnimationSystem>();
  engine.Get<AudioSystem>();
  queue_.reserve(16);
  delivering_.reserve(16);
}

void Input::PointerDown(Vec2 screen) {
  queue_.push_back({Kind::Down, screen});
}
void Input::PointerMove(Vec2 screen) {
  queue_.push_back({Kind::Move, screen});
}
void Input::PointerUp(Vec2 screen) {
  queue_.push_back({Kind::Up, screen});
}

void Input::RemoveOverlay(ScreenOverlay& overlay) {
  std::erase(overlays_, &overlay);
  if (pressedOverlay_ == &overlay) pressedOverlay_ = nullptr;
}

void Input::BeforeFrameSteps(Engine&) {
  DeliverQueued();
}

void Input::WhileCovered(Engine&) {
  DeliverQueued();
}

void Input::DeliverQueued() {
  // Swapped out first: a handler may feed more events, which then wait for the next frame.
  // The delivered ones stay until the next frame, for delivered().
  delivering_.clear();
  std::swap(queue_, delivering_);
  for (const Event& e : delivering_) Deliver(e);
}

bool Input::OfferToOverlays(Vec2 screen) {
  for (std::size_t i = overlays_.size(); i-- > 0;) {
    if (overlays_[i]->TakePress(screen)) {
      pressedOverlay_ = overlays_[i];
      return true;
    }
  }
  return false;
}

void Input::Deliver(const Event& e) {
  position_ = e.screen;
  switch (e.kind) {
    case Kind::Move:
      break;
    case Kind::Down:
      // A lost release (a backend that missed it) must not leave the old press hanging.
      if (held_) Release(e.screen);
      Press(e.screen);
      break;
    case Kind::Up:
      if (held_) Release(e.screen);
      break;
  }
}

Button* Input::heldButton() const {
  return held_ ? pressedButton_.get() : nullptr;
}

void Input::Press(Vec2 screen) {
  held_ = true;
  if (OfferToOverlays(screen) || engine_.covered()) return;  // a covered game takes nothing
  Object* hit = InterfaceHit(screen);
  pressedButton_ = ButtonOf(hit);
  if (!hit) hit = WorldHit(screen);
  pressed_ = hit;
  if (hit) Notify(*hit, Phase::Down);
}

void Input::Release(Vec2 screen) {
  held_ = false;
  if (ScreenOverlay* overlay = pressedOverlay_) {
    pressedOverlay_ = nullptr;
    overlay->Release(screen);
    return;
  }
  Object* pressed = pressed_.get();
  Button* button = pressedButton_.get();
  pressed_ = nullptr;
  pressedButton_ = nullptr;
  if (pressed) Notify(*pressed, Phase::Up);
  // A press begun before an advert covered the game ends on the advert, not on the button.
  if (button && !engine_.covered() && button->IsActiveAndEnabled() &&
      ButtonOf(InterfaceHit(screen)) == button)
    button->Press();
}

Object* Input::InterfaceHit(Vec2 screen) {
  Canvas::CollectRoots(engine_, canvases_);
  Object* hit = nullptr;  // the last one drawn is on top
  auto visit = [&](Object& o, const GroupState& state) {
    if (state.blocksRaycasts && TakesPointer(o, screen)) hit = &o;
  };
  for (Canvas* canvas : canvases_) WalkInterface(canvas->object(), GroupState{}, visit);
  return hit;
}

static_assert(detail::KindOf<BoxCollider2D>() == ComponentKind::BoxCollider2D, "listed by its tag");

Object* Input::WorldHit(Vec2 screen) {
  Camera* camera = Camera::Main(engine_);
  if (!camera) return nullptr;
  const Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  Object* best = nullptr;
  std::tuple<int, int, std::size_t> bestRank{INT_MIN, INT_MIN, 0};
  for (Component* c : engine_.LiveOfKind(ComponentKind::BoxCollider2D)) {
    Object& o = c->object();
    // An object's first live collider is the one that counts.
    if (LiveComponent<BoxCollider2D>(o) != c) continue;
    if (!static_cast<BoxCollider2D*>(c)->Contains({world.x, world.y})) continue;
    // Ranked as drawn: by the object's sprite layer and order; without a sprite, lowest; then
    // the later in tree order.
    const std::size_t sequence = engine_.TreeOrder(o);
    std::tuple<int, int, std::size_t> rank{-1, INT_MIN, sequence};
    if (auto* sprite = o.GetComponent<SpriteRenderer>())
      rank = {sprite->sortingLayerIndex(), sprite->sortingOrder, sequence};
    if (!best || rank > bestRank) {
      best = &o;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace engine

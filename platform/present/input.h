// The one pointer (mouse or first finger): queued by a backend or a test, delivered at the start
// of the next frame to the interface element or world collider under it.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/present/screen_overlay.h"
#include "platform/ref.h"

namespace engine {

class Button;
class Canvas;

class Input : public System {
 public:
  explicit Input(Engine& engine);

  // Feeding, in screen pixels (origin bottom-left, y up). Delivered in order next frame.
  void PointerDown(Vec2 screen);
  void PointerMove(Vec2 screen);
  void PointerUp(Vec2 screen);

  Vec2 pointerPosition() const { return position_; }
  bool pointerHeld() const { return held_; }
  // The button the pointer went down on, while it is held; none otherwise.
  Button* heldButton() const;

  // Overlays are offered each press first, the last added first; each must be removed before
  // it goes away.
  void AddOverlay(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }
  void RemoveOverlay(ScreenOverlay& overlay);

  void BeforeFrameSteps(Engine&) override;
  // While the app is covered only the overlays get the pointer.
  void WhileCovered(Engine&) override;

  enum class Kind { Down, Move, Up };
  struct Event {
    Kind kind;
    Vec2 screen;
  };
  // Every event the current frame delivered, in order, as it was fed: a recorder that keeps
  // these sees a press and its release within one frame, or a second press without a release
  // between, which the pointer's state after the frame cannot tell.
  const std::vector<Event>& delivered() const { return delivering_; }

 private:
  void DeliverQueued();
  void Deliver(const Event& e);
  bool OfferToOverlays(Vec2 screen);
  void Press(Vec2 screen);
  void Release(Vec2 screen);
  Object* InterfaceHit(Vec2 screen);
  Object* WorldHit(Vec2 screen);

  Engine& engine_;
  std::vector<Event> queue_, delivering_;
  std::vector<Canvas*> canvases_;
  Vec2 position_;
  bool held_ = false;
  Ref<Object> pressed_;
  Ref<Button> pressedButton_;
  std::vector<ScreenOverlay*> overlays_;
  ScreenOverlay* pressedOverlay_ = nullptr;
};

}  // namespace engine

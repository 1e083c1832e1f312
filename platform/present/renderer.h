// Builds each frame's draw list from the scene (world sprites and particles by layer and order,
// then the interface) and hands it to the render backend, if one is set.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/present/canvas_group.h"
#include "platform/present/draw_list.h"
#include "platform/present/render_backend.h"
#include "platform/present/screen_overlay.h"

namespace engine {

class Camera;
class Canvas;
class ParticleSystem;
class SpriteRenderer;
class Text;

class Renderer : public System {
 public:
  explicit Renderer(Engine& engine);

  const DrawList& drawList() const { return list_; }
  void SetBackend(RenderBackend* backend) { backend_ = backend; }
  // Overlays draw last, in the order added; each must be removed before it goes away.
  void AddOverlay(ScreenOverlay& overlay) { overlays_.push_back(&overlay); }
  void RemoveOverlay(ScreenOverlay& overlay) { std::erase(overlays_, &overlay); }

  // Builds the list now (EndOfFrame does this every frame).
  void Build();
  void EndOfFrame(Engine&) override;

 private:
  struct WorldEntry {
    int layer;
    int order;
    std::size_t sequence;  // tree order
    SpriteRenderer* sprite;
    ParticleSystem* particles;
  };
  using WorldEntries = std::vector<WorldEntry>;
  void CollectWorld();
  void DrawWorld(const Camera& camera, WorldEntries::const_iterator from,
                 WorldEntries::const_iterator to);
  void DrawSprite(const Camera& camera, SpriteRenderer& sprite);
  void DrawParticles(const Camera& camera, const ParticleSystem& particles);
  void DrawInterface();
  void DrawInterfaceObject(Object& object, const GroupState& state);
  void DrawInterfaceParts(Object& object, const GroupState& state);
  void DrawTextOutline(DrawItem item, const Text& text, const GroupState& state);
  void PressItems(std::size_t from, const ScreenRect& button);

  Engine& engine_;
  Object* heldButton_ = nullptr;  // this frame's pressed button, drawn squashed and darker
  DrawList list_;
  RenderBackend* backend_ = nullptr;
  WorldEntries world_;
  std::vector<Canvas*> canvases_;
  std::vector<const Object*> canvasObjects_;  // this frame's live canvases' objects
  std::vector<ScreenOverlay*> overlays_;
};

}  // namespace engine

// The renderer: world sprites and particle bursts sorted by layer, order and tree order, then
// every canvas's images, texts and outlines in tree order, then the world's layer that flies
// over the interface. Vectors keep their capacity, so a steady frame allocates nothing.
#include "platform/present/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/present/button.h"
#include "platform/present/camera.h"
#include "platform/present/canvas.h"
#include "platform/present/image.h"
#include "platform/present/input.h"
#include "platform/present/interface_walk.h"
#include "platform/present/outline.h"
#include "platform/present/particle_system.h"
#include "platform/present/rect_transform.h"
#include "platform/present/scene_walk.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/text.h"

namespace engine {
namespace {

Color WithAlpha(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

ScreenRect CentredRect(Vec3 screen, float w, float h) {
  return {screen.x - w / 2, screen.y - h / 2, w, h};
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
  // Made here rather than on first use from inside another system's pass (see Input's maker).
  engine.Get<Input>();
  list_.items.reserve(1024);
  world_.reserve(512);
  canvases_.reserve(8);
}

void Renderer::EndOfFrame(Engine&) {
  Build();
  if (backend_) backend_->Draw(list_);
}

void Renderer::Build() {
  list_.Reset();
  Camera* camera = Camera::Main(engine_);
  list_.clear = camera ? camera->background : Color{0, 0, 0, 1};
  CollectWorld();
  // Sorted by layer: the entries on the layer over the interface come last.
  const int over = SortingLayerIndex(kOverInterfaceSortingLayer);
  const auto split = std::find_if(world_.begin(), world_.end(),
                                  [over](const WorldEntry& w) { return w.layer >= over; });
  if (camera) DrawWorld(*camera, world_.begin(), split);
  DrawInterface();
  if (camera) DrawWorld(*camera, split, world_.end());
  for (ScreenOverlay* overlay : overlays_) overlay->Draw(list_);
}

namespace {

// The lists this file reads hold only classes the engine can tell by their tag (final ones).
static_assert(detail::KindOf<SpriteRenderer>() == ComponentKind::SpriteRenderer);
static_assert(detail::KindOf<ParticleSystem>() == ComponentKind::ParticleSystem);
static_assert(detail::KindOf<Canvas>() == ComponentKind::Canvas);

// Inside a live canvas (or on its object) a sprite belongs to the interface, which draws in its
// own pass. The canvases' objects are few: a walk up compares with them, not every component.
bool InInterface(const Object& object, const std::vector<const Object*>& canvasObjects) {
  if (canvasObjects.empty()) return false;
  for (const Object* o = &object; o; o = o->parent())
    if (std::find(canvasObjects.begin(), canvasObjects.end(), o) != canvasObjects.end())
      return true;
  return false;
}

// Where a scene walk would meet the component: its object's tree order, then its own place
// among the object's components.
std::size_t Sequence(const Engine& engine, const Component& c) {
  const Object& o = c.object();
  std::size_t index = 0;
  while (index < o.ComponentCount() && &o.ComponentAt(index) != &c) ++index;
  return engine.TreeOrder(o) * 256 + std::min<std::size_t>(index, 255);
}

}  // namespace

void Renderer::CollectWorld() {
  world_.clear();
  canvasObjects_.clear();
  for (Component* c : engine_.LiveOfKind(ComponentKind::Canvas))
    canvasObjects_.push_back(&c->object());
  for (Component* c : engine_.LiveOfKind(ComponentKind::SpriteRenderer)) {
    auto* s = static_cast<SpriteRenderer*>(c);
    if (InInterface(s->object(), canvasObjects_)) continue;
    world_.push_back({s->sortingLayerIndex(), s->sortingOrder, Sequence(engine_, *s), s, nullptr});
  }
  for (Component* c : engine_.LiveOfKind(ComponentKind::ParticleSystem)) {
    auto* p = static_cast<ParticleSystem*>(c);
    if (p->particles().empty() || InInterface(p->object(), canvasObjects_)) continue;
    const int layer = std::max(0, SortingLayerIndex(p->sortingLayerName));
    world_.push_back({layer, p->sortingOrder, Sequence(engine_, *p), nullptr, p});
  }
  std::sort(world_.begin(), world_.end(), [](const WorldEntry& a, const WorldEntry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
}

void Renderer::DrawWorld(const Camera& camera, WorldEntries::const_iterator from,
                         WorldEntries::const_iterator to) {
  for (; from != to; ++from) {
    if (from->sprite)
      DrawSprite(camera, *from->sprite);
    else
      DrawParticles(camera, *from->particles);
  }
}

void Renderer::DrawSprite(const Camera& camera, SpriteRenderer& sprite) {
  sprite.SyncSizeToSprite();
  const Object& o = sprite.object();
  const Vec3 scale = o.WorldScale();
  const float ppu = camera.PixelsPerUnit();
  DrawItem item;
  item.kind = sprite.sprite ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
  item.picture = sprite.sprite.get();
  item.rect = CentredRect(camera.WorldToScreenPoint(o.WorldPosition()),
                          std::fabs(sprite.size.x * scale.x) * ppu,
                          std::fabs(sprite.size.y * scale.y) * ppu);
  item.tint = sprite.color();
  list_.items.push_back(item);
}

void Renderer::DrawParticles(const Camera& camera, const ParticleSystem& particles) {
  const float side = particles.size * camera.PixelsPerUnit();
  DrawItem item;
  item.kind = particles.particle ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
  item.picture = particles.particle.get();
  for (const ParticleSystem::Particle& p : particles.particles()) {
    item.rect = CentredRect(camera.WorldToScreenPoint(p.position), side, side);
    item.tint = particles.ColorAt(p.age);
    list_.items.push_back(item);
  }
}

void Renderer::DrawInterface() {
  Button* held = engine_.Get<Input>().heldButton();
  heldButton_ = held && held->IsActiveAndEnabled() && held->IsInteractable() ? &held->object()
                                                                              : nullptr;
  Canvas::CollectRoots(engine_, canvases_);
  auto visit = [this](Object& o, const GroupState& state) { DrawInterfaceObject(o, state); };
  for (Canvas* canvas : canvases_) WalkInterface(canvas->object(), GroupState{}, visit);
}

void Renderer::DrawInterfaceObject(Object& o, const GroupState& state) {
  const std::size_t first = list_.items.size();
  DrawInterfaceParts(o, state);
  if (!heldButton_) return;
  for (const Object* up = &o; up; up = up->parent())
    if (up == heldButton_) {
      if (const RectTransform* r = LiveComponent<RectTransform>(*heldButton_))
        PressItems(first, r->ScreenRect());
      return;
    }
}

// A held button and everything on it shrink a little towards its middle and darken.
void Renderer::PressItems(std::size_t from, const ScreenRect& button) {
  constexpr float kSquash = 0.93f, kShade = 0.8f;
  const float cx = button.x + button.w / 2, cy = button.y + button.h / 2;
  for (std::size_t i = from; i < list_.items.size(); ++i) {
    DrawItem& item = list_.items[i];
    item.rect = {cx + (item.rect.x - cx) * kSquash, cy + (item.rect.y - cy) * kSquash,
                 item.rect.w * kSquash, item.rect.h * kSquash};
    item.scale *= kSquash;
    item.tint.r *= kShade, item.tint.g *= kShade, item.tint.b *= kShade;
  }
}

void Renderer::DrawInterfaceParts(Object& o, const GroupState& state) {
  const RectTransform* rect = LiveComponent<RectTransform>(o);
  ScreenRect box;
  if (rect) {
    box = rect->ScreenRect();
  } else {
    const Vec3 at = o.WorldPosition();
    box = {at.x, at.y, 0, 0};  // no box: a text still shows, centred on the object
  }
  // In component order, so the authoring decides what lies on top within one object.
  for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
    Component& c = o.ComponentAt(i);
    if (!c.IsActiveAndEnabled()) continue;
    DrawItem item;
    if (auto* image = detail::As<Image>(c)) {
      if (!rect) continue;
      item.kind = image->sprite ? DrawItem::Kind::Picture : DrawItem::Kind::Fill;
      item.picture = image->sprite.get();
      item.rect = box;
      item.tint = WithAlpha(image->color(), state.alpha);
      item.fill = image->fillHorizontal ? image->fillAmount() : 1;
      list_.items.push_back(item);
    } else if (auto* text = detail::As<Text>(c)) {
      if (text->text.empty()) continue;
      item.scale = std::fabs(o.WorldScale().y);
      if (!(item.scale > 0)) continue;
      item.kind = DrawItem::Kind::Text;
      item.rect = box;
      item.tint = WithAlpha(text->color(), state.alpha);
      item.text = text->text;
      item.fontSize = text->fontSize;
      item.align = text->alignment;
      if (text->outlineWidth > 0) DrawTextOutline(item, *text, state);
      list_.items.push_back(item);
    } else if (auto* outline = detail::As<Outline>(c)) {
      if (!rect || !(outline->width > 0)) continue;
      const float w = outline->width;
      item.kind = DrawItem::Kind::Fill;
      item.tint = WithAlpha(outline->effectColor, state.alpha);
      // Four bars just outside the box: bottom, top, left, right.
      const ScreenRect bars[4] = {{box.x - w, box.y - w, box.w + 2 * w, w},
                                  {box.x - w, box.y + box.h, box.w + 2 * w, w},
                                  {box.x - w, box.y, w, box.h},
                                  {box.x + box.w, box.y, w, box.h}};
      for (const ScreenRect& bar : bars) {
        item.rect = bar;
        list_.items.push_back(item);
      }
    }
  }
}

// The stroke: the text in the outline colour eight times around its place, under the face.
void Renderer::DrawTextOutline(DrawItem item, const Text& text, const GroupState& state) {
  const ScreenRect at = item.rect;
  const float w = text.outlineWidth * item.scale, d = w * 0.7071f;
  const Vec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
  item.tint = WithAlpha(text.outlineColor, state.alpha * text.color().a);
  for (const Vec2& o : offsets) {
    item.rect = {at.x + o.x, at.y + o.y, at.w, at.h};
    list_.items.push_back(item);
  }
}

}  // namespace engine

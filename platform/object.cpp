#include "platform/object.h"

#include "platform/engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() = default;

void Object::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  engine_->Reconcile(*this);
}

Object* Object::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (!c->destroyed_ && c->name_ == name) return c.get();
  return nullptr;
}

bool Object::IsDescendantOf(const Object& ancestor) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void Object::SetParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_ || destroyed_) return;
  if (parent && parent->IsDescendantOf(*this)) return;  // would make a loop
  const Vec3 world = WorldPosition();
  const Vec3 worldScale = WorldScale();
  engine_->Adopt(engine_->Detach(*this), parent);
  if (worldPositionStays) {
    const Vec3 ps = parent ? parent->WorldScale() : Vec3{1, 1, 1};
    localScale_ = {worldScale.x / ps.x, worldScale.y / ps.y, worldScale.z / ps.z};
    SetWorldPosition(world);
  }
  engine_->Reconcile(*this);
}

Vec3 Object::WorldScale() const {
  Vec3 s = localScale_;
  for (const Object* p = parent_; p; p = p->parent_) s = s.Scaled(p->localScale_);
  return s;
}

Vec3 Object::WorldPosition() const {
  if (!parent_) return localPosition_;
  // Each position down the chain is the parent's plus its own times the parent's world scale,
  // with the scales multiplied from the parent up, in the order WorldScale() takes: the same
  // arithmetic as asking each parent in turn, without walking to the root once per level.
  constexpr int kChain = 32;
  const Object* chain[kChain];
  int n = 0;
  for (const Object* o = this; o && n < kChain; o = o->parent_) chain[n++] = o;
  if (chain[n - 1]->parent_)
    return parent_->WorldPosition() + localPosition_.Scaled(parent_->WorldScale());
  Vec3 world = chain[n - 1]->localPosition_;
  for (int i = n - 2; i >= 0; --i) {
    Vec3 scale = chain[i + 1]->localScale_;
    for (int k = i + 2; k < n; ++k) scale = scale.Scaled(chain[k]->localScale_);
    world = world + chain[i]->localPosition_.Scaled(scale);
  }
  return world;
}

void Object::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    localPosition_ = p;
    return;
  }
  const Vec3 origin = parent_->WorldPosition();
  const Vec3 s = parent_->WorldScale();
  auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
  localPosition_ = {div(p.x - origin.x, s.x), div(p.y - origin.y, s.y), div(p.z - origin.z, s.z)};
}

Component& Object::Attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  c->engine_ = engine_;
  Component& ref = *c;
  components_.push_back(std::move(c));
  engine_->ReconcileComponent(ref);
  return ref;
}

}  // namespace engine

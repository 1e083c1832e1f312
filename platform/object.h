// Scene objects: a tree of named objects with a position, a scale, an active flag and
// components. An object is active in the scene when it and all its ancestors are active.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Engine;

class Object : public Entity {
 public:
  Object(Engine& engine, std::string name);
  ~Object() override;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Engine& engine() const { return *engine_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Activation.
  bool activeSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Children are owned by their parent; roots by the engine.
  Object* parent() const { return parent_; }
  std::size_t ChildCount() const { return children_.size(); }
  Object& Child(std::size_t i) const { return *children_[i]; }
  Object* FindChild(std::string_view name) const;
  // Moves this object under `parent` (nullptr: to the scene root). With worldPositionStays
  // the object keeps where it is in the world; otherwise it keeps its local position.
  void SetParent(Object* parent, bool worldPositionStays = true);
  bool IsDescendantOf(const Object& ancestor) const;

  // Transform. No rotation: nothing in the game turns.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 p);
  Vec3 WorldScale() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t i) const { return *components_[i]; }

 private:
  friend class Engine;
  Component& Attach(std::unique_ptr<Component> c);

  Engine* engine_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // kept current by the engine
  bool destroyed_ = false;
  bool persistent_ = false;  // kept across scene loads
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  std::size_t treeOrder_ = 0;  // kept by the engine, see Engine::TreeOrder
};

namespace detail {
// The tracked kind of T (see ComponentKind), or Other: a final class that names its kind can be
// told by the tag alone, without a cast.
template <class T>
constexpr ComponentKind KindOf() {
  if constexpr (std::is_final_v<T> && requires { T::kKind; })
    return T::kKind;
  else
    return ComponentKind::Other;
}

// `c` as a T, or nullptr.
template <class T>
T* As(Component& c) {
  if constexpr (KindOf<T>() != ComponentKind::Other)
    return c.kind() == KindOf<T>() ? static_cast<T*>(&c) : nullptr;
  else
    return dynamic_cast<T*>(&c);
}

template <class T>
constexpr bool OverridesUpdate() {
  return !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
}
}  // namespace detail

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (std::is_copy_constructible_v<T>) {
    c->cloner_ = [](const Component& from) -> std::unique_ptr<Component> {
      return std::make_unique<T>(static_cast<const T&>(from));
    };
  }
  c->hasFrameStep_ = detail::OverridesUpdate<T>();
  c->kind_ = detail::KindOf<T>();
  return static_cast<T&>(Attach(std::move(c)));
}

template <class T>
T* Object::GetComponent() const {
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::As<T>(*c)) return t;
  return nullptr;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (auto& child : children_)
    if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
void Object::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return;
  for (auto& c : components_)
    if (!c->IsDestroyed())
      if (auto* t = detail::As<T>(*c)) out.push_back(t);
  for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine

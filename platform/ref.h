// Weak references between scene objects and components. A Ref reads as absent from the moment
// its target is destroyed, so no component ever holds a raw pointer past its target's end.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Entity;

// Shared between an entity and every Ref to it; the entity clears `target` when destroyed.
struct Life {
  Entity* target;
};

// Base of everything a Ref can point at: objects and components.
class Entity {
 public:
  Entity() : life_(std::make_shared<Life>(Life{this})) {}
  // A copy is a new entity: refs to the original keep pointing at the original.
  Entity(const Entity&) : Entity() {}
  Entity& operator=(const Entity&) { return *this; }
  virtual ~Entity() { life_->target = nullptr; }

  bool IsDestroyed() const { return life_->target == nullptr; }

 protected:
  void MarkDestroyed() { life_->target = nullptr; }

 private:
  template <class T>
  friend class Ref;
  friend class RefBase;
  friend struct CloneScope;
  std::shared_ptr<Life> life_;
};

// While a template is being copied, every Ref copied into the new tree registers here, so
// the copy can remap refs that pointed inside the template to the matching new entities.
class RefBase;
struct CloneScope {
  CloneScope();
  ~CloneScope();
  void Map(const Entity& from, const Entity& to);
  // Points every ref copied during this scope at its target's copy, where there is one.
  void Remap();

  static CloneScope* current;
  std::vector<RefBase*> copied;
  std::vector<std::pair<const Life*, std::shared_ptr<Life>>> map;
  CloneScope* previous;
};

class RefBase {
 public:
  RefBase() = default;
  explicit RefBase(const Entity* e) : life_(e ? e->life_ : nullptr) {}
  RefBase(const RefBase& o) : life_(o.life_) { Track(); }
  RefBase& operator=(const RefBase& o) {
    life_ = o.life_;
    Track();
    return *this;
  }
  RefBase(RefBase&& o) noexcept : life_(std::move(o.life_)) { Track(); }
  RefBase& operator=(RefBase&& o) noexcept {
    life_ = std::move(o.life_);
    Track();
    return *this;
  }
  ~RefBase() {
    if (CloneScope::current) Untrack();
  }

 protected:
  Entity* Target() const { return life_ ? life_->target : nullptr; }

 private:
  friend struct CloneScope;
  void Track() {
    if (CloneScope::current && life_) CloneScope::current->copied.push_back(this);
  }
  void Untrack();
  std::shared_ptr<Life> life_;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : RefBase(p) {}
  Ref(T& p) : RefBase(&p) {}
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : RefBase(o.get()) {}

  T* get() const { return static_cast<T*>(Target()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace engine

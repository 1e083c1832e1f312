// Components: the behaviour attached to scene objects, with the engine's callbacks.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/slab.h"

namespace engine {

class Engine;
class Object;

// The kinds of component the engine keeps a list of while they are live (Engine::LiveOfKind),
// so a frame finds its camera, renderers, colliders and interface parts without searching the
// scene or casting each component. A class of one of these kinds is final and names its kind
// as `kKind`; every other component is Other.
enum class ComponentKind : std::uint8_t {
  Other,
  Camera,
  Canvas,
  CanvasGroup,
  RectTransform,
  SpriteRenderer,
  ParticleSystem,
  BoxCollider2D,
  Image,
  Text,
  Outline,
  Button,
  Count
};

class Component : public Entity {
 public:
  Component() = default;
  // A copy belongs to no object yet and has had none of its callbacks.
  Component(const Component& o)
      : Entity(o),
        enabled_(o.enabled_),
        hasFrameStep_(o.hasFrameStep_),
        kind_(o.kind_),
        cloner_(o.cloner_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Engine& engine() const { return *engine_; }

  static void* operator new(std::size_t size) { return SlabAllocate(size); }
  static void operator delete(void* p, std::size_t size) noexcept { SlabFree(p, size); }

  // The component's own switch; it is live when it is enabled and its object is active.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const { return live_; }
  ComponentKind kind() const { return kind_; }

  // Starts a routine owned by this component; it ends when the object is deactivated or
  // destroyed. Starting on an inactive object does nothing and returns an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed call by operation name: runs Call(name) after `seconds` of game time, unless the
  // object goes away first.
  void Invoke(std::string_view name, float seconds);
  // Named operations, for buttons, delayed calls and animation events (platform/operations.h
  // gives a component them from one table). Call returns false when this component has no
  // operation of that name; HasOperation answers without calling.
  virtual bool Call(std::string_view name);
  // A button's call: `sender` is the button's own object, for the operations that take it.
  // By default the same as Call(name).
  virtual bool CallFrom(std::string_view name, Object& sender);
  virtual bool HasOperation(std::string_view name) const;

  // Callbacks, in the order the engine makes them.
  virtual void Awake() {}      // once, when first active in the scene
  virtual void OnEnable() {}   // every time it becomes live
  virtual void Start() {}      // once, before its first frame step
  virtual void Update() {}     // every frame while live
  virtual void OnDisable() {}  // every time it stops being live
  virtual void OnDestroy() {}  // once, when destroyed (only if it was ever awake)

 private:
  friend class Engine;
  friend class Object;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  Object* object_ = nullptr;
  Engine* engine_ = nullptr;  // the object's, kept here for the frame step's sake
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool hasFrameStep_ = false;
  ComponentKind kind_ = ComponentKind::Other;
  int routineCount_ = 0;
  Cloner cloner_ = nullptr;
  std::size_t frameSlot_ = 0;  // index in the engine's frame-step list while live
  std::size_t kindSlot_ = 0;   // index in the engine's list of its kind while live
};

}  // namespace engine

// The pointer callbacks a component takes by inheriting this beside Component.
#pragma once

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // The pointer went down on this object's collider (or interface element).
  virtual void OnPointerDown() {}
  // The pointer that went down on this object came up, wherever it is now.
  virtual void OnPointerUp() {}
};

}  // namespace engine

// Named operations: what a button, a delayed call or an animation event calls on a component.
// A component lists its operations once, in a table, and both calling them and checking a
// binding read that table:
//
//   class Setting : public engine::WithOperations<Setting> {
//    public:
//     static std::span<const engine::Operation<Setting>> Operations();
//     void SoundControl();
//   };
//   std::span<const engine::Operation<Setting>> Setting::Operations() {
//     static constexpr engine::Operation<Setting> table[] = {{"SoundControl",
//     &Setting::SoundControl}}; return table;
//   }
#pragma once

#include <span>
#include <string_view>

#include "platform/component.h"

namespace engine {

template <class T>
struct Operation {
  std::string_view name;
  void (T::*run)();
};

template <class Derived, class Base = Component>
class WithOperations : public Base {
 public:
  bool Call(std::string_view name) override {
    for (const Operation<Derived>& op : Derived::Operations())
      if (op.name == name) {
        (static_cast<Derived*>(this)->*op.run)();
        return true;
      }
    return Base::Call(name);
  }
  bool HasOperation(std::string_view name) const override {
    for (const Operation<Derived>& op : Derived::Operations())
      if (op.name == name) return true;
    return Base::HasOperation(name);
  }
};

}  // namespace engine

#include "platform/class_state.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// A function-local list, so registrations from other files' initialisers find it ready.
std::vector<ClassState::Reset>& Resets() {
  static std::vector<ClassState::Reset> resets;
  return resets;
}

}  // namespace

bool ClassState::Register(Reset reset) {
  auto& resets = Resets();
  if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end())
    resets.push_back(reset);
  return true;
}

void ClassState::ResetAll() {
  for (Reset reset : Resets()) reset();
}

}  // namespace engine

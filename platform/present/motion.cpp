/*
 * Keeps the choice in one file-local flag, and registers a function with ClassState that clears
 * it.
 */
#include "platform/present/motion.h"

#include "platform/class_state.h"

namespace engine {
namespace {

bool reduced = false;
[[maybe_unused]] const bool registered = ClassState::Register([] { reduced = false; });

}  // namespace

bool Motion::Reduced() { return reduced; }

void Motion::SetReduced(bool value) { reduced = value; }

}  // namespace engine

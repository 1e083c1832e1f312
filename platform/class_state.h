// Class-level values (shared instances, switches, flags) outlive scenes but not the process.
// Each class that keeps some registers how to put them back to a fresh process's values, so
// one process can run many independent games: every test starts as a new launch would.
#pragma once

namespace engine {

class ClassState {
 public:
  using Reset = void (*)();
  // Call from a namespace-scope initialiser of the class's own source file; returns true.
  static bool Register(Reset reset);
  // Puts every registered class back to its first-start values.
  static void ResetAll();
};

}  // namespace engine

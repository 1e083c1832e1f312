// Opening a web address on the desktop: the desktop's own opener gets it as its one argument,
// with no shell in between, so nothing in the address can run as a command.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Starts the opener (xdg-open; open on macOS) on `address` and lets it run on its own. False,
// with the reason in `error`, when it cannot be started.
bool OpenOnDesktop(std::string_view address, std::string& error);

// Starts `program` with `argument` as its only argument, found on the PATH. Returns the child's
// process id, which the caller must wait for, or -1 with the reason in `error`.
int SpawnWithOneArgument(const char* program, const std::string& argument, std::string& error);

}  // namespace engine

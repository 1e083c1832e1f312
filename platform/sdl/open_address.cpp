// posix_spawnp with an argument vector: the address is never parsed by a shell.
#include "platform/sdl/open_address.h"

#include <cstring>
#include <thread>

// A browser has no programs to start: there SDL opens the address in a new tab.
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#define GAME_POSIX_SPAWN 1
#else
#include <SDL.h>
#endif

namespace engine {

#if GAME_POSIX_SPAWN

int SpawnWithOneArgument(const char* program, const std::string& argument, std::string& error) {
  std::string name(program), arg(argument);
  char* argv[] = {name.data(), arg.data(), nullptr};
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (failed != 0) {
    error = std::string("cannot start ") + program + ": " + std::strerror(failed);
    return -1;
  }
  return int(pid);
}

bool OpenOnDesktop(std::string_view address, std::string& error) {
#if defined(__APPLE__)
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  const int pid = SpawnWithOneArgument(opener, std::string(address), error);
  if (pid < 0) return false;
  // The opener hands over to a browser and ends; someone has to collect it.
  std::thread([pid] { waitpid(pid_t(pid), nullptr, 0); }).detach();
  return true;
}

#else

int SpawnWithOneArgument(const char*, const std::string&, std::string& error) {
  error = "starting programs is not supported here";
  return -1;
}

bool OpenOnDesktop(std::string_view address, std::string& error) {
  const std::string url(address);
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  error = SDL_GetError();
  return false;
}

#endif

}  // namespace engine

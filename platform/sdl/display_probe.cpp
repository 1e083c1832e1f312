// Kept apart: X11's headers define macros (None, Bool, Status) that must not reach other code.
#include "platform/sdl/display_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <initializer_list>

namespace engine {

bool DisplayHasOnlySoftwareGl(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return false;
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace engine

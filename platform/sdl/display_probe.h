// What the display can do, asked of the display server itself (no graphics driver loaded).
#pragma once

struct SDL_Window;

namespace engine {

// The window's X display has no direct rendering (no DRI, no NVIDIA GLX): OpenGL there is a
// software rasterizer. False for other video drivers and when it cannot tell.
bool DisplayHasOnlySoftwareGl(SDL_Window* window);

}  // namespace engine

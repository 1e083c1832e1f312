/*
 * Each mouse call rounds its point to whole window points, warps the real pointer there and queues
 * one SDL event, which has no effect on the engine until the window next pumps its events.
 * PngPixel stands apart and reads a saved image back.
 */
#include "platform/sdl/window_events.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/sdl/window_backend.h"

namespace engine::window_events {
namespace {

void PushButton(WindowBackend& window, Uint32 type, Vec2 at) {
  // SDL's button events hold whole numbers, so the point is rounded: 134.6 becomes 135, where a
  // plain cast would give 134.
  const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
  window.WarpPointer(x, y);
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

}  // namespace

void MouseDown(WindowBackend& window, Vec2 at) {
  PushButton(window, SDL_MOUSEBUTTONDOWN, at);
}
void MouseUp(WindowBackend& window, Vec2 at) {
  PushButton(window, SDL_MOUSEBUTTONUP, at);
}

void MouseMove(WindowBackend& window, Vec2 at) {
  const int x = int(std::lround(at.x)), y = int(std::lround(at.y));
  window.WarpPointer(x, y);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

std::optional<std::uint32_t> PngPixel(const std::string& path, int x, int y) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return std::nullopt;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return std::nullopt;
  std::optional<std::uint32_t> p;
  // Without this check, x = 540 in an image 540 wide would read past its row; p stays empty
  // instead.
  if (x >= 0 && y >= 0 && x < argb->w && y < argb->h)
    p = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                               y * argb->pitch)[x];
  SDL_FreeSurface(argb);
  return p;
}

}  // namespace engine::window_events

// Mouse events put into the window system's queue as a person's mouse would make them, so a
// test can drive a real window end to end. Points are window points (origin top-left, y down).
// The window system's own pointer is moved there first: on a real display (an X server, Xvfb)
// it would otherwise report its own place among the test's events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/math.h"

namespace engine {
class WindowBackend;
}

namespace engine::window_events {

void MouseDown(WindowBackend& window, Vec2 at);
void MouseMove(WindowBackend& window, Vec2 at);
void MouseUp(WindowBackend& window, Vec2 at);

// The pixel (0xAARRGGBB) at x, y of a PNG file, or none when the file cannot be read or the
// point lies outside it; for tests that check a saved screenshot.
std::optional<std::uint32_t> PngPixel(const std::string& path, int x, int y);

}  // namespace engine::window_events

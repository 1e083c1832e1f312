// Mouse events put into the window system's queue as a person's mouse would make them, so a
// test can drive a real window end to end. Points are window points (origin top-left, y down).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::window_events {

void MouseDown(int x, int y);
void MouseMove(int x, int y);
void MouseUp(int x, int y);

// The pixel (0xAARRGGBB) at x, y of a PNG file, or none when the file cannot be read or the
// point lies outside it; for tests that check a saved screenshot.
std::optional<std::uint32_t> PngPixel(const std::string& path, int x, int y);

}  // namespace engine::window_events

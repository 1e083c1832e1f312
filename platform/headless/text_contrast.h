// How well each text of a frame reads: the contrast, as the accessibility guidelines define it
// (1:1 to 21:1), between the text's own pixels and what lies directly behind them, measured
// on the painted surface. Used by the screen tests to name every caption under 4.5:1.
#pragma once

#include <string>
#include <vector>

#include "platform/present/draw_list.h"

namespace engine {

class SurfaceRenderer;

struct TextContrast {
  std::string text;
  ScreenRect rect;
  double ratio = 0;
};

// Every text of `list` a player is meant to read now: fully opaque, on screen, not a drop
// shadow (a text drawn again just after it) and not under a later dimmer (a translucent fill
// over the whole screen width). The text's pixels are those it changes; its backdrop, the same
// pixels painted without it. `surface` is left showing the whole list.
std::vector<TextContrast> MeasureTextContrast(SurfaceRenderer& surface, const DrawList& list);

// The contrast of two colours given as 0xAARRGGBB, alpha ignored.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

}  // namespace engine

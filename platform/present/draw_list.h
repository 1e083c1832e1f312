// The draw list: what one frame shows, in drawing order, in screen pixels. The presentation
// layer builds it from the scene; a backend (SDL window or headless surface) draws it.
#pragma once

#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/present/picture.h"

namespace engine {

// Screen pixels: origin at the bottom-left of the 1080 x 1920 logical screen, y up.
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign { Left, Center, Right };

struct DrawItem {
  enum class Kind { Picture, Fill, Text };
  Kind kind = Kind::Picture;
  const Picture* picture = nullptr;  // Kind::Picture; valid for the frame
  ScreenRect rect;
  Color tint;
  // Horizontal fill from the left, 0..1: only that share of the picture or rectangle shows.
  float fill = 1;
  // Kind::Text: the text and its look; the text points into its component, valid for the frame.
  std::string_view text;
  float fontSize = 0;
  TextAlign align = TextAlign::Center;
  // Kind::Text: the scale its object is drawn at. The text is laid out in the box it has at
  // scale 1 and the laid-out lines are drawn this much larger, so a popping panel never
  // re-wraps its captions on the way in.
  float scale = 1;
};

struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawItem> items;  // capacity is kept across frames
  void Reset() { items.clear(); }
};

}  // namespace engine

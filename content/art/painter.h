// Draws cartoon parts on a canvas in a unit frame (y up): outlines, puffy shading, gloss and glows.
#pragma once

#include <algorithm>
#include <functional>

#include "content/art/canvas.h"

namespace art {

class Painter {
 public:
  // Unit space: signed distances in units, y up, origin at `centerPx`, one unit `unitPx` pixels.
  using Shape = std::function<float(V2)>;

  Painter(Canvas& canvas, V2 centerPx, float unitPx);

  // Outline width in pixels for parts drawn with Part(); set from the picture's size.
  float outlinePx = 2;

  // A whole cartoon part: dark outline, shaded body, rim gloss. `bevel` is in units.
  void Part(const Shape& shape, Rgba base, float bevel);
  void Outline(const Shape& shape, Rgba color, float widthPx);
  // A body lit from the top left, as if it bulged up by `bevel` units at its edges.
  void Body(const Shape& shape, Rgba base, float bevel);
  // A soft white crescent along the lit rim.
  void Gloss(const Shape& shape, float bevel, float strength = 0.55f);
  void Flat(const Shape& shape, Rgba color);
  // A flat colour that fades from `top` to `bottom` across the shape's unit height range.
  void Gradient(const Shape& shape, Rgba top, Rgba bottom, float topY, float bottomY);
  // A colour that fades out over `radius` units outside the shape and fills it inside.
  void Glow(const Shape& shape, Rgba color, float radius);

  Rgba OutlineColor(Rgba base) const;
  float Px(const Shape& shape, V2 pixel) const;

 private:
  V2 ToUnit(V2 pixel) const;
  Canvas::Field Field(const Shape& shape) const;

  Canvas& canvas_;
  V2 center_;
  float unit_;
};

// A square icon's canvas and a painter whose unit is half its side, the frame every icon and
// effect picture is drawn in, with an outline that follows its size.
struct IconCanvas {
  Canvas canvas;
  Painter painter;
  explicit IconCanvas(int size)
      : canvas(size, size),
        painter(canvas, {float(size) * 0.5f, float(size) * 0.5f}, float(size) * 0.5f) {
    painter.outlinePx = std::max(1.3f, float(size) * 0.032f);
  }
};

}  // namespace art

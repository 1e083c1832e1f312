// Drawn like the interface icons: outlined, shaded cartoon parts in a unit frame.
#include "content/art/effects_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/art/canvas.h"
#include "content/art/painter.h"
#include "content/art/picture_cache.h"
#include "content/art/shapes.h"

namespace art {
namespace {

using namespace sdf;

// Paint order matters: the shackle's legs run down to y = -0.1 while the body's top is at 0.15, so
// the body, painted second, hides their ends.
void Padlock(Painter& p) {
  auto shackle = [](V2 q) {
    // Taking the absolute distance turns the circle's edge into a band from radius 0.26 to 0.46,
    // the same thickness as the two legs below it.
    const float ring = std::fabs(Circle(q, {0, 0.25f}, 0.36f)) - 0.1f;
    // 0.25 - q.y is negative only above the circle's centre, so the intersection keeps just the
    // upper half of the ring.
    const float arch = Intersect(ring, 0.25f - q.y);
    return Union(arch, Union(Segment(q, {-0.36f, 0.25f}, {-0.36f, -0.1f}, 0.1f),
                             Segment(q, {0.36f, 0.25f}, {0.36f, -0.1f}, 0.1f)));
  };
  p.Part(shackle, Hex(0xC9CED8), 0.06f);
  p.Part([](V2 q) { return Box(q, {0, -0.35f}, {0.66f, 0.5f}, 0.14f); }, Hex(0xFFB627), 0.16f);
  p.Flat(
      [](V2 q) {
        return Union(Circle(q, {0, -0.26f}, 0.13f), Box(q, {0, -0.48f}, {0.055f, 0.17f}));
      },
      Hex(0x6B3E12));
}

void Hand(Painter& p) {
  const Rgba skin = Hex(0xF7BF93);
  // The index finger points up; the fist and the curled fingers sit below it.
  auto hand = [](V2 q) {
    const float finger = Segment(q, {0, 0.72f}, {0, -0.1f}, 0.17f);
    const float fist = Box(q, {0.14f, -0.45f}, {0.42f, 0.36f}, 0.22f);
    const float thumb = Segment(q, {-0.36f, -0.2f}, {-0.12f, -0.52f}, 0.15f);
    // Joined into one field, the three shapes get a single outline; painted as separate parts they
    // would show lines across the joints.
    return SmoothUnion(SmoothUnion(finger, fist, 0.08f), thumb, 0.05f);
  };
  p.Part(hand, skin, 0.14f);
  // The curled fingers' creases.
  for (float x : {0.2f, 0.4f})
    p.Flat([x](V2 q) { return Segment(q, {x, -0.12f}, {x, -0.32f}, 0.025f); }, Scale(skin, 0.7f));
  p.Flat([](V2 q) { return Box(q, {0, 0.78f}, {0.09f, 0.06f}, 0.05f); }, Rgba{1, 1, 1, 0.6f});
}

engine::PictureRef DrawRibbon(int w, int h, float ppu) {
  Canvas canvas(w, h);
  Painter p(canvas, {float(w) * 0.5f, float(h) * 0.5f}, 1);
  const float hw = float(w) * 0.5f, hh = float(h) * 0.5f;
  // A 100 px high ribbon gives hh = 50 and a 3 px line; the clamp keeps small ribbons visible and
  // tall ones from looking heavy.
  const float line = std::clamp(hh * 0.06f, 2.0f, 5.0f);
  p.outlinePx = line;
  const float tail = hh * 1.1f;  // how far the folded ends reach in from each side
  const Rgba red = Hex(0xE8323C);
  for (float side : {-1.0f, 1.0f}) {
    // The points follow the outline in order, and the fifth lies inward of the outer corners,
    // cutting the swallowtail notch. Multiplying x by side mirrors the shape.
    const std::array<V2, 5> end{
        V2{side * (hw - line), hh * 0.55f}, V2{side * (hw - tail), hh * 0.55f},
        V2{side * (hw - tail), -hh + line}, V2{side * (hw - line), -hh + line},
        V2{side * (hw - tail * 0.55f), -hh * 0.2f}};
    p.Part([end](V2 q) { return Polygon(q, end); }, Scale(red, 0.72f), line);
  }
  auto band = [=](V2 q) {
    // The band reaches 0.3 of a tail past each end's inner edge, so it must be painted after them
    // to cover the join.
    return Box(q, {0, hh * 0.18f}, {hw - tail * 0.7f, hh * 0.62f}, hh * 0.08f);
  };
  p.Part(band, red, hh * 0.2f);
  p.Flat(
      [=](V2 q) {
        return Box(q, {0, hh * 0.62f}, {hw - tail * 0.9f, hh * 0.07f}, hh * 0.05f);
      },
      Rgba{1, 1, 1, 0.3f});
  return canvas.ToPicture("fx/ribbon", ppu);
}

engine::PictureRef DrawFrostRim(int w, int h, float ppu) {
  Canvas canvas(w, h);
  const float hw = float(w) * 0.5f, hh = float(h) * 0.5f;
  const float reach = std::min(hw, hh) * 0.45f;
  canvas.Wash([=](V2 q) {
    const V2 c = q - V2{hw, hh};
    // Distance in from the nearest edge, roughened so the frost reads as crystals.
    const float in = std::min(hw - std::fabs(c.x), hh - std::fabs(c.y));
    // Both sine terms swing by 0.25 around 0.5, so grain stays within 0 to 1 and the frost's depth
    // within 0.65 to 1.15 of reach.
    const float grain = 0.5f + 0.25f * std::sin(q.x * 0.23f + std::sin(q.y * 0.11f) * 3) +
                        0.25f * std::sin(q.y * 0.19f + std::sin(q.x * 0.07f) * 4);
    // t falls from 1 at the border to 0 at the frost's depth. With reach 45 and grain 0.5 that
    // depth is 40.5 px, so 20.25 px in gives t = 0.5 and alpha 0.325.
    const float t = std::clamp(1 - in / (reach * (0.65f + 0.5f * grain)), 0.0f, 1.0f);
    // The 0.1 base leaves a thin veil over the centre too.
    return Rgba{0.86f, 0.95f, 1, std::min(0.85f, 0.1f + t * t * 0.9f)};
  });
  return canvas.ToPicture("fx/frost", ppu);
}

}  // namespace

engine::PictureRef PadlockIcon(int sizePx, float ppu) {
  const int s = ClampSize(sizePx);
  // The key uses the clamped size, so requests that clamp alike share one picture.
  return Cached("fx/padlock/" + SizeKey(s, s, ppu), {s, s, ppu}, [=] {
    IconCanvas sq(s);
    Padlock(sq.painter);
    return sq.canvas.ToPicture("fx/padlock", ppu);
  });
}

engine::PictureRef HandIcon(int sizePx, float ppu) {
  const int s = ClampSize(sizePx);
  return Cached("fx/hand/" + SizeKey(s, s, ppu), {s, s, ppu}, [=] {
    IconCanvas sq(s);
    Hand(sq.painter);
    return sq.canvas.ToPicture("fx/hand", ppu);
  });
}

engine::PictureRef Ribbon(int widthPx, int heightPx, float ppu) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached("fx/ribbon/" + SizeKey(w, h, ppu), {w, h, ppu},
                [=] { return DrawRibbon(w, h, ppu); });
}

engine::PictureRef FrostRim(int widthPx, int heightPx, float ppu) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  // The grain is measured in pixels, so each size has its own pattern, not a scaled copy.
  return Cached("fx/frost/" + SizeKey(w, h, ppu), {w, h, ppu},
                [=] { return DrawFrostRim(w, h, ppu); });
}

}  // namespace art

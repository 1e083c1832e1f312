// Interface pictures: the same outlined, shaded cartoon parts as the goods, sized for the canvas.
#include "content/art/interface_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/canvas.h"
#include "content/art/painter.h"
#include "content/art/picture_cache.h"
#include "content/art/shapes.h"

namespace art {
namespace {

using namespace sdf;
constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kInk = Hex(0x2B1D3A);

// Eases from 0 at e0 to 1 at e1, level at both ends and held beyond them; halfway gives 0.5. The
// edges must differ, or the division is by zero.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// There is no default case, so a compiler that checks enum switches can point out a colour left
// without one. A value outside the enum falls through to gray.
Rgba ButtonBase(ButtonColor color) {
  switch (color) {
    case ButtonColor::Green:
      return Hex(0x4CC94C);
    case ButtonColor::Blue:
      return Hex(0x3D8BF2);
    case ButtonColor::Orange:
      return Hex(0xFF9A2E);
    case ButtonColor::Red:
      return Hex(0xF2484B);
    case ButtonColor::Purple:
      return Hex(0xA15CF0);
    case ButtonColor::Gray:
      return Hex(0x9AA3B2);
  }
  return Hex(0x9AA3B2);
}

// Pixel-unit painter (y up, origin at the centre) for pictures of any aspect.
struct Frame {
  // The canvas must stay declared before the painter: members are built in this order, and the
  // painter is constructed from the canvas.
  Canvas canvas;
  Painter painter;
  // Half the width and height. The picture spans -hw to hw and -hh to hh, and since the painter's
  // scale is 1, lengths in the drawing code are pixels.
  float hw, hh;
  Frame(int w, int h)
      : canvas(w, h),
        painter(canvas, {float(w) * 0.5f, float(h) * 0.5f}, 1),
        hw(float(w) * 0.5f),
        hh(float(h) * 0.5f) {}
};

engine::PictureRef DrawPanel(int w, int h, float ppu) {
  Frame f(w, h);
  Painter& p = f.painter;
  // Line, border and corner follow the shorter side, so a long thin panel doesn't get a heavy
  // frame. At 800 by 600 the half-side is 300: the line is 9 cut to 6, the border 21 and the
  // radius 48. At 200 by 100 it is 50, and the lower bounds raise the line to 2 and the border to
  // 4.
  const float small = std::min(f.hw, f.hh);
  const float line = std::clamp(small * 0.03f, 2.0f, 6.0f);
  const float border = std::clamp(small * 0.07f, 4.0f, 22.0f);
  const float radius = std::clamp(small * 0.16f, 6.0f, 60.0f);
  // The margin leaves room for the outline around the shape, plus one pixel for its soft edge.
  const float m = line + 1;
  auto outer = [&](V2 q) { return Box(q, {0, 0}, {f.hw - m, f.hh - m}, radius); };
  // Adding the border width to the distance moves the edge inwards, so the inner sheet follows the
  // outer corners at an even spacing.
  auto inner = [&](V2 q) { return outer(q) + border; };
  p.outlinePx = line;
  p.Part(outer, Hex(0x5B7FE8), border * 0.8f);
  p.Outline(inner, Scale(Hex(0x5B7FE8), 0.6f), line * 0.6f);
  p.Gradient(inner, Hex(0xFFFBF1), Hex(0xFCEBCB), f.hh, -f.hh);
  // A faint gloss across the top of the body.
  p.Flat([&](V2 q) { return Intersect(inner(q) + border * 0.5f, f.hh - border * 2.6f - q.y); },
         Rgba{1, 1, 1, 0.45f});
  return f.canvas.ToPicture("ui/panel", ppu);
}

// A rounded dark plate with a soft rim, for the counters and the captions over the backdrop.
engine::PictureRef DrawPlate(int w, int h, float ppu) {
  Frame f(w, h);
  Painter& p = f.painter;
  const float line = std::clamp(f.hh * 0.07f, 2.0f, 5.0f);
  const float m = line + 1;
  // The radius equals the shape's shorter half-side, so the short ends become full half circles.
  const float radius = std::min(f.hh, f.hw) - m;
  auto whole = [&](V2 q) { return Box(q, {0, 0}, {f.hw - m, f.hh - m}, radius); };
  p.Outline(whole, Rgba{1, 1, 1, 0.55f}, line);
  p.Gradient(whole, Rgba{0.16f, 0.20f, 0.42f, 0.9f}, Rgba{0.07f, 0.09f, 0.22f, 0.9f}, f.hh, -f.hh);
  // The gloss is narrowed by the corner radius on each side, which keeps it to the straight part
  // of the plate, away from the round ends.
  p.Flat([&](V2 q) { return Box(q, {0, f.hh * 0.45f}, {f.hw - radius, f.hh * 0.16f}, f.hh * 0.16f); },
         Rgba{1, 1, 1, 0.14f});
  return f.canvas.ToPicture("ui/plate", ppu);
}

engine::PictureRef DrawButton(ButtonColor color, int w, int h, float ppu) {
  Frame f(w, h);
  Painter& p = f.painter;
  const Rgba base = ButtonBase(color);
  const float line = std::clamp(f.hh * 0.06f, 1.5f, 5.0f);
  // The lip is the strip of darker base left showing under the face, which gives the button its
  // thickness. At a height of 100 the lip is 7 and the margin 4: the base spans y = -46 to 46 and
  // the face -39 to 46.
  const float lip = f.hh * 0.14f;
  const float m = line + 1;
  const float radius = std::min(f.hh * 0.55f, f.hw) - m;
  auto whole = [&](V2 q) { return Box(q, {0, 0}, {f.hw - m, f.hh - m}, radius); };
  auto face = [&](V2 q) {
    // Raising the centre by half the lip and cutting the half-height by the same amount keeps the
    // top edges together and moves only the lower edge.
    return Box(q, {0, lip * 0.5f}, {f.hw - m, f.hh - m - lip * 0.5f}, radius - lip * 0.3f);
  };
  // The order matters: outline, dark base, then the face over it. Painting the base later would
  // cover the face.
  p.Outline(whole, p.OutlineColor(base), line);
  p.Flat(whole, Scale(base, 0.62f));
  p.Gradient(face, Mix(base, kWhite, 0.25f), Scale(base, 0.9f), f.hh, -f.hh);
  // The glossy upper half of the face.
  p.Flat(
      [&](V2 q) {
        return Box(q, {0, f.hh * 0.42f}, {f.hw - m - radius * 0.45f, f.hh * 0.2f}, f.hh * 0.2f);
      },
      Rgba{1, 1, 1, 0.32f});
  return f.canvas.ToPicture("ui/button_" + std::string(ButtonColorName(color)), ppu);
}

void Coin(Painter& p) {
  const Rgba gold = Hex(0xFFC22E);
  auto disc = [](V2 q) { return Circle(q, {0, 0}, 0.86f); };
  p.Part(disc, Scale(gold, 0.9f), 0.22f);
  auto face = [](V2 q) { return Circle(q, {0, 0}, 0.62f); };
  // The inner line is thinner than the outer one but never under a pixel, so it still shows on
  // small coins.
  p.Outline(face, Hex(0xC97A0A), std::max(1.0f, p.outlinePx * 0.6f));
  p.Body(face, gold, 0.1f);
  // An embossed star in the middle, lit on its upper side.
  auto star = [](V2 q) { return Star(q - V2{0, -0.03f}, 0.4f, 5, 2.6f) - 0.03f; };
  // The same star shifted right and down is painted in a darker gold first. The light star then
  // covers all but a sliver, which reads as its shadow.
  p.Flat([&](V2 q) { return star(q - V2{0.02f, -0.03f}); }, Hex(0xD98A12));
  p.Body(star, Mix(gold, kWhite, 0.35f), 0.06f);
  p.Gloss(disc, 0.22f, 0.5f);
}

void StarShape(Painter& p) {
  // Subtracting 0.08 rounds the star's sharp points as well as growing it.
  auto star = [](V2 q) { return Star(q - V2{0, -0.06f}, 0.86f, 5, 2.3f) - 0.08f; };
  p.Part(star, Hex(0xFFCF1F), 0.34f);
}

void Clock(Painter& p) {
  const Rgba blue = Hex(0x4D8BF5);
  auto feet = [](V2 q) {
    return Union(Segment(q, {-0.42f, -0.55f}, {-0.6f, -0.85f}, 0.07f),
                 Segment(q, {0.42f, -0.55f}, {0.6f, -0.85f}, 0.07f));
  };
  auto bells = [](V2 q) {
    return Union(Circle(q, {-0.55f, 0.66f}, 0.24f), Circle(q, {0.55f, 0.66f}, 0.24f));
  };
  // Feet and bells come before the rim, which covers their inner ends so that they seem to be
  // fixed behind the case.
  p.Part(feet, Scale(blue, 0.7f), 0.04f);
  p.Part(bells, Hex(0xFFB020), 0.12f);
  auto rim = [](V2 q) { return Circle(q, {0, -0.04f}, 0.74f); };
  auto face = [](V2 q) { return Circle(q, {0, -0.04f}, 0.56f); };
  p.Part(rim, blue, 0.2f);
  p.Outline(face, Scale(blue, 0.55f), std::max(1.0f, p.outlinePx * 0.5f));
  p.Gradient(face, kWhite, Hex(0xE3ECF7), 0.5f, -0.6f);
  for (int i = 0; i < 12; ++i) {
    // Ticks are 30 degrees apart. Sine for x and cosine for y start the count at the top and run
    // clockwise, as on a clock. Each tick begins 0.47 from the middle and runs inwards, with
    // longer ones at i = 0, 3, 6 and 9.
    const float a = float(i) * kPi / 6;
    const V2 d{std::sin(a), std::cos(a)};
    const float len = i % 3 == 0 ? 0.13f : 0.07f;
    p.Flat(
        [=](V2 q) {
          return Segment(q, V2{0, -0.04f} + d * 0.47f, V2{0, -0.04f} + d * (0.47f - len), 0.025f);
        },
        Scale(blue, 0.6f));
  }
  p.Flat([](V2 q) { return Segment(q, {0, -0.04f}, {0, 0.34f}, 0.045f); }, kInk);
  p.Flat([](V2 q) { return Segment(q, {0, -0.04f}, {0.26f, -0.14f}, 0.045f); }, kInk);
  // Painted last to cover the joint where both hands begin.
  p.Flat([](V2 q) { return Circle(q, {0, -0.04f}, 0.07f); }, Hex(0xF2484B));
}

void Hammer(Painter& p) {
  // Each part rotates the point by this one angle, so the hammer is laid out upright and tilted as
  // a whole. A part with another angle would come away from the rest.
  const float turn = -0.7f;
  auto handle = [=](V2 q) { return Segment(Rotate(q, turn), {0.0f, -0.9f}, {0.0f, 0.35f}, 0.11f); };
  auto head = [=](V2 q) { return Box(Rotate(q, turn), {0.0f, 0.48f}, {0.56f, 0.22f}, 0.06f); };
  auto face = [=](V2 q) { return Box(Rotate(q, turn), {-0.58f, 0.48f}, {0.07f, 0.27f}, 0.04f); };
  auto claw = [=](V2 q) { return Box(Rotate(q, turn), {0.58f, 0.48f}, {0.07f, 0.16f}, 0.04f); };
  // The handle's end at y = 0.35 lies under the head, which starts at 0.26, so the handle is
  // painted first. The two end pieces overlap the head by 0.05 and go over it.
  p.Part(handle, Hex(0xC27A3E), 0.1f);
  p.Part(head, Hex(0xA7B4C8), 0.18f);
  p.Part(face, Hex(0x8593AA), 0.08f);
  p.Part(claw, Hex(0x8593AA), 0.06f);
}

// One arrow of the shuffle sign: a bent shaft from the left edge to an arrowhead on the right.
float ShuffleArrow(V2 q, float flip) {
  // A flip of -1 mirrors the arrow top to bottom and 1 leaves it as it is. Only the local copy of
  // the point changes, and mirroring keeps distances intact.
  q.y *= flip;
  // Neighbouring segments share an end point and a radius, so the bends are round and have no
  // gaps.
  const float shaft = Union(Union(Segment(q, {-0.82f, -0.42f}, {-0.38f, -0.42f}, 0.11f),
                                  Segment(q, {-0.38f, -0.42f}, {0.2f, 0.42f}, 0.11f)),
                            Segment(q, {0.2f, 0.42f}, {0.48f, 0.42f}, 0.11f));
  const std::array<V2, 3> head{V2{0.4f, 0.72f}, V2{0.9f, 0.42f}, V2{0.4f, 0.12f}};
  return Union(shaft, Polygon(q, head) - 0.04f);
}

void Shuffle(Painter& p) {
  // The arrows cross near the middle, and the one painted second passes over the first.
  p.Part([](V2 q) { return ShuffleArrow(q, -1); }, Hex(0x2FC4B2), 0.12f);
  p.Part([](V2 q) { return ShuffleArrow(q, 1); }, Hex(0xA46BF5), 0.12f);
}

float Snowflake(V2 q) {
  // Starts larger than any distance in the picture, so the first union simply takes the first arm.
  float d = 1e9f;
  for (int i = 0; i < 6; ++i) {
    // Turning the point instead of the shape lets one upright arm, with two twigs starting at
    // 0.42, serve all six directions 60 degrees apart.
    const V2 r = Rotate(q, -float(i) * kPi / 3);
    d = Union(d, Segment(r, {0, 0}, {0, 0.8f}, 0.08f));
    d = Union(d, Segment(r, {0, 0.42f}, {0.22f, 0.62f}, 0.06f));
    d = Union(d, Segment(r, {0, 0.42f}, {-0.22f, 0.62f}, 0.06f));
  }
  return Union(d, Circle(q, {0, 0}, 0.2f));
}

void Snow(Painter& p) {
  p.Part(Snowflake, Hex(0x7FD6FF), 0.08f);
  p.Flat([](V2 q) { return Circle(q, {0, 0}, 0.1f); }, kWhite);
}

void HeartShape(Painter& p) {
  // Scaled as in DrawHeart of the goods: a distance of 0.1 in the unscaled heart becomes 0.15
  // here, so the result stays in frame units.
  auto heart = [](V2 q) { return Heart((q - V2{0.0f, -0.82f}) / 1.5f) * 1.5f - 0.02f; };
  p.Part(heart, Hex(0xF7334F), 0.36f);
}

// A house: a roof over a body with a door.
void House(Painter& p) {
  const std::array<V2, 3> roof{V2{-0.85f, 0.05f}, V2{0, 0.8f}, V2{0.85f, 0.05f}};
  auto body = [](V2 q) { return Box(q, {0, -0.38f}, {0.58f, 0.44f}, 0.06f); };
  auto roofShape = [roof](V2 q) { return Polygon(q, roof) - 0.06f; };
  p.Part(body, Hex(0xFFF1D6), 0.1f);
  // The roof's lower edge reaches y = -0.01 and the walls end at 0.06, so the roof must come
  // second to cover their top.
  p.Part(roofShape, Hex(0xF2484B), 0.1f);
  p.Flat([](V2 q) { return Box(q, {0, -0.56f}, {0.17f, 0.26f}, 0.05f); }, Hex(0x8A5A35));
}

// The advert sign: a screen with a play triangle.
void AdvertSign(Painter& p) {
  const std::array<V2, 3> play{V2{-0.2f, 0.32f}, V2{0.36f, 0}, V2{-0.2f, -0.32f}};
  p.Part([](V2 q) { return Box(q, {0, 0}, {0.86f, 0.62f}, 0.2f); }, Hex(0xFFFFFF), 0.1f);
  p.Flat([play](V2 q) { return Polygon(q, play) - 0.03f; }, Hex(0xF28A1E));
}

// The round badge behind a stock count.
void BadgeShape(Painter& p) {
  // The white disc is larger by 0.15 and painted first, which leaves a white ring around the red
  // one.
  p.Flat([](V2 q) { return Circle(q, {0, 0}, 0.95f); }, kWhite);
  p.Part([](V2 q) { return Circle(q, {0, 0}, 0.8f); }, Hex(0xE8323C), 0.16f);
}

void Gear(Painter& p) {
  auto gear = [](V2 q) {
    float d = Circle(q, {0, 0}, 0.6f);
    // Eight teeth, 45 degrees apart, start at radius 0.5, inside the disc's 0.6, so they join it
    // without a gap. The hole is cut from the finished union.
    for (int i = 0; i < 8; ++i)
      d = Union(d, Box(Rotate(q, float(i) * kPi / 4), {0, 0.68f}, {0.15f, 0.18f}, 0.04f));
    return Subtract(d, Circle(q, {0, 0}, 0.24f));
  };
  p.Part(gear, Hex(0xB8C4D6), 0.16f);
}

// A speaker: the box and its cone, with sound waves or, when off, nothing.
float SpeakerShape(V2 q) {
  const std::array<V2, 4> cone{V2{-0.3f, 0.24f}, V2{0.08f, 0.56f}, V2{0.08f, -0.56f},
                               V2{-0.3f, -0.24f}};
  return Union(Box(q, {-0.48f, 0}, {0.2f, 0.24f}, 0.05f), Polygon(q, cone) - 0.04f);
}

float Waves(V2 q) {
  auto arc = [&](float r) {
    // A ring 0.11 thick, cut to its right-hand part: x must pass 0.22, clear of the cone, and y
    // stay within 0.78 of the radius. For r = 0.38 the arc ends at y = ±0.296 and for 0.62 at
    // ±0.484, so the outer wave is taller.
    return Intersect(std::fabs(Circle(q, {0.02f, 0}, r)) - 0.055f,
                     Intersect(0.22f - q.x, std::fabs(q.y) - (r * 0.78f)));
  };
  return Union(arc(0.38f), arc(0.62f));
}

// A red stroke across an icon that is switched off.
void OffStroke(Painter& p) {
  p.Part(
      [](V2 q) {
        return Segment(q, {-0.72f, 0.72f}, {0.72f, -0.72f}, 0.09f);
      },
      Hex(0xF2484B), 0.04f);
}

void SpeakerOn(Painter& p) {
  p.Part(SpeakerShape, kWhite, 0.08f);
  p.Part(Waves, kWhite, 0.04f);
}

// The icon is greyed as well as crossed, and the stroke has to come last to lie on top of it.
void SpeakerOff(Painter& p) {
  p.Part(SpeakerShape, Hex(0xDDE2EA), 0.08f);
  OffStroke(p);
}

// Two beamed eighth notes.
float NotesShape(V2 q) {
  const float heads = Union(Ellipse(q, {-0.38f, -0.5f}, {0.22f, 0.17f}),
                            Ellipse(q, {0.34f, -0.38f}, {0.22f, 0.17f}));
  const float stems = Union(Segment(q, {-0.19f, -0.48f}, {-0.19f, 0.5f}, 0.06f),
                            Segment(q, {0.53f, -0.36f}, {0.53f, 0.62f}, 0.06f));
  // The beam's corners at x = -0.25 and 0.59 match the outer edges of the stems, whose centres are
  // at -0.19 and 0.53 with a radius of 0.06. Moving a stem means moving the beam with it.
  const std::array<V2, 4> beam{V2{-0.25f, 0.56f}, V2{0.59f, 0.7f}, V2{0.59f, 0.46f},
                               V2{-0.25f, 0.32f}};
  return Union(Union(heads, stems), Polygon(q, beam));
}

void MusicOn(Painter& p) {
  p.Part(NotesShape, kWhite, 0.06f);
}

void MusicOff(Painter& p) {
  p.Part(NotesShape, Hex(0xDDE2EA), 0.06f);
  OffStroke(p);
}

void Cross(Painter& p) {
  p.Part(
      [](V2 q) {
        return Union(Segment(q, {-0.45f, -0.45f}, {0.45f, 0.45f}, 0.14f),
                     Segment(q, {-0.45f, 0.45f}, {0.45f, -0.45f}, 0.14f));
      },
      kWhite, 0.06f);
}

engine::PictureRef DrawIcon(const std::string& name, int size, float ppu, void (*draw)(Painter&)) {
  IconCanvas icon(size);
  draw(icon.painter);
  return icon.canvas.ToPicture("ui/" + name, ppu);
}

engine::PictureRef DrawParticle(int size, float ppu) {
  Canvas canvas(size, size);
  const float half = float(size) * 0.5f;
  canvas.Wash([=](V2 p) {
    // Zero at the centre, 1 at the middle of each side and about 1.41 in the corners.
    const float r = Length(p - V2{half, half}) / half;
    const float core = 1 - Smooth(0.0f, 0.35f, r);
    // The max matters in the corners: squaring 1 - 1.41 would give a positive 0.17 and light them
    // up. As written, the glow fades to nothing at r = 1, is 0.2 at r = 0.5, and is capped at 1 in
    // the centre, where the sum is 1.5.
    const float halo = std::pow(std::max(0.0f, 1 - r), 2.0f);
    return Rgba{1, 1, 1, std::min(1.0f, core * 0.7f + halo * 0.8f)};
  });
  return canvas.ToPicture("fx/particle", ppu);
}

engine::PictureRef DrawStarParticle(int size, float ppu) {
  Canvas canvas(size, size);
  const float half = float(size) * 0.5f;
  Painter p(canvas, {half, half}, half);
  auto star = [](V2 q) { return Star(q, 0.62f, 4, 3.4f); };
  // The star reaches 0.62 of the half-size, which leaves space for the glow. The glow comes first
  // so the solid star stays crisp on top.
  p.Glow(star, Rgba{1, 1, 1, 0.45f}, 0.35f);
  p.Flat(star, kWhite);
  return canvas.ToPicture("fx/star_particle", ppu);
}

using IconDraw = void (*)(Painter&);

// The lambda captures the name as a bare pointer, so pass text that lives as long as the drawing
// may need it; the callers' string literals do.
engine::PictureRef CachedIcon(const char* name, int sizePx, float ppu, IconDraw draw) {
  const int s = ClampSize(sizePx);
  return Cached(std::string("ui/") + name + "/" + SizeKey(s, s, ppu), {s, s, ppu},
                [=] { return DrawIcon(name, s, ppu, draw); });
}

}  // namespace

// The name is part of Button's cache key, so two colours must not share one. A new colour without
// a case here would be called gray and could receive a cached gray button.
std::string_view ButtonColorName(ButtonColor color) {
  switch (color) {
    case ButtonColor::Green:
      return "green";
    case ButtonColor::Blue:
      return "blue";
    case ButtonColor::Orange:
      return "orange";
    case ButtonColor::Red:
      return "red";
    case ButtonColor::Purple:
      return "purple";
    case ButtonColor::Gray:
      return "gray";
  }
  return "gray";
}

// Clamping comes first, so requests that clamp to the same size share one picture. The prefix
// separates panels from plates of equal size.
engine::PictureRef Panel(int widthPx, int heightPx, float pixelsPerUnit) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached("ui/panel/" + SizeKey(w, h, pixelsPerUnit), {w, h, pixelsPerUnit},
                [=] { return DrawPanel(w, h, pixelsPerUnit); });
}

engine::PictureRef Plate(int widthPx, int heightPx, float pixelsPerUnit) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached("ui/plate/" + SizeKey(w, h, pixelsPerUnit), {w, h, pixelsPerUnit},
                [=] { return DrawPlate(w, h, pixelsPerUnit); });
}

engine::PictureRef Button(ButtonColor color, int widthPx, int heightPx, float pixelsPerUnit) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached(
      "ui/button/" + std::string(ButtonColorName(color)) + "/" + SizeKey(w, h, pixelsPerUnit),
      {w, h, pixelsPerUnit}, [=] { return DrawButton(color, w, h, pixelsPerUnit); });
}

engine::PictureRef IconPicture(Icon icon, int sizePx, float ppu) {
  struct Entry {
    const char* name;  // also the cache's key
    IconDraw draw;
  };
  // In the order of Icon.
  static constexpr Entry kIcons[kIconCount] = {
      {"coin", Coin},
      {"star", StarShape},
      {"clock", Clock},
      {"hammer", Hammer},
      {"shuffle", Shuffle},
      {"snowflake", Snow},
      {"heart", HeartShape},
      {"home", House},
      {"advert", AdvertSign},
      {"badge", BadgeShape},
      {"gear", Gear},
      {"sound_on", SpeakerOn},
      {"sound_off", SpeakerOff},
      {"music_on", MusicOn},
      {"music_off", MusicOff},
      {"cross", Cross},
  };
  // The enum's value is used as the index without a bounds check, so the table needs one row per
  // Icon, in the same order. An icon named "panel" or "plate" would produce the same cache key as
  // those pictures.
  const Entry& e = kIcons[int(icon)];
  return CachedIcon(e.name, sizePx, ppu, e.draw);
}

engine::PictureRef SoundIcon(bool on, int sizePx, float ppu) {
  return IconPicture(on ? Icon::SoundOn : Icon::SoundOff, sizePx, ppu);
}
engine::PictureRef MusicIcon(bool on, int sizePx, float ppu) {
  return IconPicture(on ? Icon::MusicOn : Icon::MusicOff, sizePx, ppu);
}

engine::PictureRef Particle(int sizePx, float ppu) {
  const int s = ClampSize(sizePx);
  return Cached("fx/particle/" + SizeKey(s, s, ppu), {s, s, ppu},
                [=] { return DrawParticle(s, ppu); });
}

engine::PictureRef StarParticle(int sizePx, float ppu) {
  const int s = ClampSize(sizePx);
  return Cached("fx/star_particle/" + SizeKey(s, s, ppu), {s, s, ppu},
                [=] { return DrawStarParticle(s, ppu); });
}

}  // namespace art

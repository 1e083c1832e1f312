// Goods pictures: fifteen cartoon shop goods, each a few outlined and shaded parts in a unit frame.
#include "content/art/goods_art.h"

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
const Rgba kCream = Hex(0xFFF4DC);
const Rgba kBrown = Hex(0x8A5A34);
const Rgba kLeafGreen = Hex(0x5CC94A);
const Rgba kInkDark = Hex(0x2B1D3A);

// The lambdas return the signed distance from a point to a shape: negative inside, positive
// outside, with the picture's centre at the origin and y pointing up. Parts are painted back to
// front, so the body, painted second, hides the stem's lower end at y = 0.3, and the leaf lies
// over both.
void DrawApple(Painter& p) {
  auto stem = [](V2 q) { return Segment(q, {0.0f, 0.3f}, {0.09f, 0.78f}, 0.075f); };
  auto body = [](V2 q) {
    // Two circles of radius 0.6, set 0.29 to either side, reach x = ±0.89 and so keep within the
    // 0.95 units that DrawGoods leaves room for.
    const float lobes =
        SmoothUnion(Circle(q, {-0.29f, -0.14f}, 0.6f), Circle(q, {0.29f, -0.14f}, 0.6f), 0.12f);
    const float top = SmoothSubtract(lobes, Circle(q, {0.0f, 0.6f}, 0.2f), 0.12f);
    return SmoothSubtract(top, Circle(q, {0.0f, -0.92f}, 0.1f), 0.1f);
  };
  // Shifting the point before rotating it turns the leaf about (0.34, 0.62). In the other order
  // the leaf would swing around the picture's centre.
  auto leaf = [](V2 q) { return Vesica(Rotate(q - V2{0.34f, 0.62f}, -1.1f), 0.36f, 0.22f); };
  p.Part(stem, kBrown, 0.05f);
  p.Part(body, Hex(0xEE3B3B), 0.4f);
  p.Part(leaf, kLeafGreen, 0.1f);
}

// A bottle of water: a clear blue body with a label, a neck and a cap.
void DrawBottle(Painter& p) {
  const Rgba blue = Hex(0x38A8F5);
  auto body = [](V2 q) {
    // The trunk ends at y = 0.34 and the neck starts at 0.26, so the two overlap and the smooth
    // union can blend them into shoulders.
    return SmoothUnion(Box(q, {0, -0.26f}, {0.38f, 0.6f}, 0.2f),
                       Box(q, {0, 0.5f}, {0.15f, 0.24f}, 0.06f), 0.14f);
  };
  p.Part(body, blue, 0.3f);
  p.Part([](V2 q) { return Box(q, {0, 0.8f}, {0.2f, 0.11f}, 0.04f); }, Hex(0x1D5FA8), 0.05f);
  // The label is the band from y = -0.48 to -0.12, cut to the bottle. Adding 0.03 to the body's
  // distance shrinks it, which leaves a blue margin at both sides.
  p.Body([&](V2 q) { return Intersect(std::fabs(q.y + 0.3f) - 0.18f, body(q) + 0.03f); },
         kWhite, 0.06f);
  p.Flat([](V2 q) { return Box(q, {0, -0.3f}, {0.2f, 0.045f}, 0.02f); }, Hex(0x2E7FD0));
}

// A wrapped sweet: a striped body with a twist of wrapper at each end.
void DrawCandy(Painter& p) {
  const std::array<V2, 3> left{V2{-0.36f, 0.0f}, V2{-0.82f, 0.36f}, V2{-0.82f, -0.36f}};
  const std::array<V2, 3> right{V2{0.36f, 0.0f}, V2{0.82f, 0.36f}, V2{0.82f, -0.36f}};
  const Rgba red = Hex(0xF2384F);
  // Subtracting 0.05 from the distance grows the triangle and rounds its corners. The inner corner
  // at x = -0.36 lies within the body, whose edge is at -0.5, so the body has to be painted after
  // both twists to hide the joins.
  p.Part([&](V2 q) { return Polygon(q, left) - 0.05f; }, Mix(red, kWhite, 0.35f), 0.08f);
  p.Part([&](V2 q) { return Polygon(q, right) - 0.05f; }, Mix(red, kWhite, 0.35f), 0.08f);
  auto body = [](V2 q) { return Ellipse(q, {0, 0}, {0.5f, 0.42f}); };
  p.Part(body, red, 0.3f);
  p.Body(
      [&](V2 q) {
        // Diagonal stripes that repeat whenever x + y grows by 0.34, white where the remainder is
        // between 0.11 and 0.23. The 3.0 keeps the dividend positive, because fmod keeps its sign
        // and the pattern would break at zero. At the centre the remainder is 0.28, which gives
        // 0.11 - 0.06 = 0.05: outside a stripe, so red.
        const float band = std::fabs(std::fmod(q.x + q.y + 3.0f, 0.34f) - 0.17f) - 0.06f;
        return Intersect(band, body(q) + 0.04f);
      },
      kWhite, 0.06f);
  p.Gloss(body, 0.25f, 0.5f);
}

void DrawHeart(Painter& p) {
  // The point is divided by 1.46 to enlarge the heart, and the result is multiplied by 1.46 to
  // turn it back into a distance in frame units. Without the second step, widths measured from the
  // edge would come out wrong.
  auto heart = [](V2 q) { return Heart((q - V2{0.0f, -0.8f}) / 1.46f) * 1.46f - 0.02f; };
  p.Part(heart, Hex(0xFF4F9A), 0.38f);
}

// A gift box: a purple box under its lid, tied with a golden ribbon and a bow.
void DrawGift(Painter& p) {
  const Rgba purple = Hex(0x9B5CF0), gold = Hex(0xFFC83A);
  auto box = [](V2 q) { return Box(q, {0, -0.3f}, {0.68f, 0.52f}, 0.06f); };
  auto lid = [](V2 q) { return Box(q, {0, 0.28f}, {0.78f, 0.15f}, 0.06f); };
  auto bow = [](V2 q) {
    return Union(Vesica(Rotate(q - V2{-0.24f, 0.6f}, 0.9f), 0.28f, 0.16f),
                 Vesica(Rotate(q - V2{0.24f, 0.6f}, -0.9f), 0.28f, 0.16f));
  };
  // The bow goes first so that the lid covers its lower part. The lid follows the box because they
  // overlap between y = 0.13 and 0.22.
  p.Part(bow, gold, 0.08f);
  p.Part(box, Scale(purple, 0.9f), 0.2f);
  p.Part(lid, purple, 0.1f);
  // One upright band, 0.24 wide, runs over box and lid together, so the ribbon doesn't break at
  // the lid's edge.
  p.Body([&](V2 q) { return Intersect(std::fabs(q.x) - 0.12f, Union(box(q), lid(q)) + 0.02f); },
         gold, 0.05f);
  p.Gloss(lid, 0.12f, 0.4f);
}

void DrawDonut(Painter& p) {
  // The absolute value of a circle's distance, less 0.27, makes a ring: dough from radius 0.32 to
  // 0.86 around the hole.
  auto dough = [](V2 q) { return std::fabs(Circle(q, {0, 0}, 0.59f)) - 0.27f; };
  auto icing = [](V2 q) {
    // The factor 7 must stay whole: atan2 jumps from pi to -pi on the left side, and only whole
    // waves meet there without a step. The icing's half-width runs from 0.16 to 0.24, so it stays
    // inside the dough's 0.27.
    const float wave = 0.04f * std::sin(std::atan2(q.y, q.x) * 7);
    return std::fabs(Circle(q, {0, 0}, 0.59f)) - 0.2f - wave;
  };
  p.Part(dough, Hex(0xF0A55A), 0.3f);
  p.Body(icing, Hex(0xFF7FB8), 0.15f);
  const std::array<Rgba, 4> sprinkleColors{Hex(0xFFFFFF), Hex(0x5AD1FF), Hex(0xFFE24A),
                                           Hex(0x7BE07B)};
  // Nine sprinkles stand 40 degrees apart, alternating between radius 0.5 and 0.68 so that they
  // look scattered while the picture stays the same on each drawing.
  for (int i = 0; i < 9; ++i) {
    const float a = float(i) * 2 * kPi / 9 + 0.3f;
    const float rad = i % 2 == 0 ? 0.5f : 0.68f;
    const V2 c{rad * std::cos(a), rad * std::sin(a)};
    // Tripling the angle turns each sprinkle 120 degrees from the one before, so three directions
    // repeat around the ring.
    const V2 d = V2{std::cos(a * 3), std::sin(a * 3)} * 0.06f;
    p.Flat([c, d](V2 q) { return Segment(q, c - d, c + d, 0.028f); },
           sprinkleColors[std::size_t(i) % sprinkleColors.size()]);
  }
  p.Gloss(dough, 0.3f, 0.35f);
}

void DrawCone(Painter& p) {
  const std::array<V2, 3> tri{V2{0.0f, 0.82f}, V2{0.5f, -0.58f}, V2{-0.5f, -0.58f}};
  auto cone = [&](V2 q) { return Polygon(q, tri) - 0.06f; };
  auto base = [](V2 q) { return Box(q, {0.0f, -0.7f}, {0.8f, 0.12f}, 0.08f); };
  const Rgba teal = Hex(0x16C2A3);
  p.Part(base, Scale(teal, 0.85f), 0.08f);
  p.Part(cone, teal, 0.3f);
  auto stripes = [&](V2 q) {
    // The smaller of two band distances is their union: one stripe from y = 0.18 to 0.38 and one
    // from -0.29 to -0.07. The next line trims them to the sloping sides.
    const float band = std::min(std::fabs(q.y - 0.28f) - 0.1f, std::fabs(q.y + 0.18f) - 0.11f);
    return Intersect(band, cone(q) + 0.02f);
  };
  p.Body(stripes, kWhite, 0.12f);
}

void DrawMoon(Painter& p) {
  auto moon = [](V2 q) { return Moon(Rotate(q - V2{-0.06f, 0.0f}, -0.35f), 0.4f, 0.8f, 0.65f); };
  p.Part(moon, Hex(0xB9A6FF), 0.22f);
}

// A pear: a round bottom under a smaller top, a stem and a leaf.
void DrawPear(Painter& p) {
  // The circles already overlap; the wide blend of 0.32 fills the crease between them and forms
  // the pear's soft waist.
  auto body = [](V2 q) {
    return SmoothUnion(Circle(q, {0, -0.34f}, 0.54f), Circle(q, {0.04f, 0.3f}, 0.3f), 0.32f);
  };
  p.Part([](V2 q) { return Segment(q, {0.06f, 0.5f}, {0.16f, 0.86f}, 0.06f); }, kBrown, 0.04f);
  p.Part([](V2 q) { return Vesica(Rotate(q - V2{0.36f, 0.74f}, -1.2f), 0.24f, 0.15f); },
         kLeafGreen, 0.06f);
  p.Part(body, Hex(0xC8EC2E), 0.36f);
}

void DrawMushroom(Painter& p) {
  auto stem = [](V2 q) {
    // The half-width depends on height, so the stem spreads downwards: 0.25 at y = 0, 0.28 at y =
    // -0.5 and about 0.30 at its foot.
    const float taper = 0.06f * (q.y + 0.5f);
    return Box(q, {0.0f, -0.42f}, {0.28f - taper, 0.44f}, 0.16f);
  };
  auto cap = [](V2 q) {
    // The second term is negative only above y = 0.02, which keeps the ellipse's upper part.
    // Growing the result by 0.05 rounds the rim and lowers the underside to y = -0.03, over the
    // top of the stem.
    return Intersect(Ellipse(q, {0.0f, 0.0f}, {0.86f, 0.76f}), 0.02f - q.y) - 0.05f;
  };
  p.Part(stem, kCream, 0.18f);
  p.Part(cap, Hex(0xE2553A), 0.32f);
  const std::array<V2, 4> spots{V2{-0.42f, 0.28f}, V2{0.1f, 0.52f}, V2{0.5f, 0.22f},
                                V2{-0.06f, 0.17f}};
  const std::array<float, 4> radii{0.15f, 0.13f, 0.12f, 0.09f};
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const V2 c = spots[i];
    const float r = radii[i];
    // Adding 0.05 undoes the cap's growth, so a spot near the edge is cut off before it reaches
    // the rim.
    p.Body([&, c, r](V2 q) { return Intersect(Circle(q, c, r), cap(q) + 0.05f); }, kCream, 0.05f);
  }
}

void DrawFish(Painter& p) {
  const std::array<V2, 3> tail{V2{-0.4f, 0.0f}, V2{-0.84f, 0.44f}, V2{-0.84f, -0.44f}};
  auto body = [&](V2 q) {
    // The tail's point at x = -0.4 lies inside the body, which reaches back to -0.52, so the
    // smooth union joins them as one outline.
    return SmoothUnion(Ellipse(q, {0.14f, 0.0f}, {0.66f, 0.47f}), Polygon(q, tail) - 0.04f, 0.12f);
  };
  auto fin = [](V2 q) { return Vesica(Rotate(q - V2{0.08f, 0.48f}, 1.2f), 0.28f, 0.17f); };
  const Rgba blue = Hex(0x3F73E8);
  p.Part(fin, Scale(blue, 0.85f), 0.06f);
  p.Part(body, blue, 0.34f);
  p.Flat([](V2 q) { return Circle(q, {0.5f, 0.1f}, 0.13f); }, kWhite);
  p.Flat([](V2 q) { return Circle(q, {0.53f, 0.1f}, 0.065f); }, kInkDark);
  p.Flat(
      [](V2 q) {
        return Segment(q, {-0.02f, 0.2f}, {-0.02f, -0.2f}, 0.03f);
      },
      Scale(blue, 0.7f));
}

void DrawCup(Painter& p) {
  auto handle = [](V2 q) {
    // A ring cut off left of x = 0.2. The body's right side lies beyond that along the ring's
    // whole height, so painting the body afterwards hides the cut ends.
    return Intersect(std::fabs(Circle(q, {0.36f, -0.02f}, 0.32f)) - 0.09f, 0.2f - q.x);
  };
  auto body = [](V2 q) {
    // The half-width shrinks going down, from 0.52 at y = 0.6 to about 0.42 at the bottom, so the
    // cup is wider at the mouth.
    const float taper = 0.08f * (0.6f - q.y);
    return Box(q, {-0.16f, -0.02f}, {0.52f - taper, 0.64f}, 0.14f);
  };
  const Rgba cup = Hex(0xF2EEE6);
  p.Part(handle, cup, 0.1f);
  p.Part(body, cup, 0.3f);
  p.Body([&](V2 q) { return Intersect(std::fabs(q.y + 0.1f) - 0.14f, body(q) + 0.02f); },
         Hex(0xE8453C), 0.08f);
  p.Flat(
      [&](V2 q) {
        return Intersect(Ellipse(q, {-0.16f, 0.55f}, {0.4f, 0.06f}), body(q));
      },
      Hex(0x7A4A2A));
}

void DrawBell(Painter& p) {
  auto bell = [](V2 q) {
    const std::array<V2, 4> skirt{V2{-0.38f, 0.3f}, V2{0.38f, 0.3f}, V2{0.66f, -0.52f},
                                  V2{-0.66f, -0.52f}};
    const float dome = Circle(q, {0.0f, 0.3f}, 0.4f);
    const float body = SmoothUnion(dome, Polygon(q, skirt), 0.12f);
    return SmoothUnion(body, Box(q, {0.0f, -0.54f}, {0.82f, 0.1f}, 0.1f), 0.1f);
  };
  const Rgba gold = Hex(0xF0A81C);
  // The clapper and the hanging loop are painted before the bell. Its rim ends at y = -0.64 and
  // the clapper at -0.85, so only the clapper's lower part shows.
  p.Part([](V2 q) { return Circle(q, {0.0f, -0.7f}, 0.15f); }, Scale(gold, 0.8f), 0.08f);
  p.Part(
      [](V2 q) {
        return std::fabs(Circle(q, {0.0f, 0.78f}, 0.1f)) - 0.045f;
      },
      Scale(gold, 0.8f), 0.04f);
  p.Part(bell, gold, 0.34f);
}

void DrawLeaf(Painter& p) {
  auto blade = [](V2 q) { return Vesica(Rotate(q - V2{0.06f, 0.06f}, -0.78f), 0.95f, 0.58f); };
  auto stem = [](V2 q) { return Segment(q, {-0.5f, -0.5f}, {-0.82f, -0.82f}, 0.06f); };
  const Rgba green = Hex(0x2FB550);
  p.Part(stem, Scale(green, 0.75f), 0.04f);
  p.Part(blade, green, 0.28f);
  p.Flat(
      [&](V2 q) {
        // Shrinking the blade by 0.1 ends the vein short of the leaf's edge, although the segment
        // starts at the stem.
        return Intersect(Segment(q, {-0.5f, -0.5f}, {0.55f, 0.55f}, 0.025f), blade(q) + 0.1f);
      },
      Scale(green, 0.65f));
}

void DrawDiamond(Painter& p) {
  // An upright gem, cut into four lit and shaded facets around a bright table.
  const std::array<V2, 4> gem{V2{0.0f, 0.86f}, V2{0.6f, 0.0f}, V2{0.0f, -0.86f}, V2{-0.6f, 0.0f}};
  const std::array<V2, 4> table{V2{0.0f, 0.42f}, V2{0.28f, 0.0f}, V2{0.0f, -0.42f},
                                V2{-0.28f, 0.0f}};
  const Rgba cyan = Hex(0x3FD8F2);
  auto outer = [&](V2 q) { return Polygon(q, gem) - 0.03f; };
  // Picks one quarter of the gem by the signs of x and y. For the point (0.3, 0.2) with right and
  // up set, both terms are negative, so it's inside; with right unset the side term is +0.3 and it
  // falls outside. The 0.02 inset leaves a rim of the base shade.
  auto quadrant = [&](V2 q, bool right, bool up) {
    const float side = right ? -q.x : q.x;
    const float half = up ? -q.y : q.y;
    return Intersect(outer(q) + 0.02f, Intersect(side, half));
  };
  p.Outline(outer, p.OutlineColor(cyan), p.outlinePx);
  p.Flat(outer, Scale(cyan, 0.8f));
  // The shades fall from 1.25 at the upper left to 0.72 at the lower right, so the light seems to
  // come from the upper left.
  p.Flat([&](V2 q) { return quadrant(q, false, true); }, Scale(cyan, 1.25f));
  p.Flat([&](V2 q) { return quadrant(q, true, true); }, Scale(cyan, 1.05f));
  p.Flat([&](V2 q) { return quadrant(q, false, false); }, Scale(cyan, 0.92f));
  p.Flat([&](V2 q) { return quadrant(q, true, false); }, Scale(cyan, 0.72f));
  p.Body([&](V2 q) { return Polygon(q, table) - 0.02f; }, Mix(cyan, Hex(0xFFFFFF), 0.45f), 0.08f);
  p.Gloss(outer, 0.2f, 0.5f);
}

struct Kind {
  std::string_view name;
  void (*draw)(Painter&);
};

// A kind's number is its position here, so reordering rows changes which picture a number gives,
// and adding one changes where numbers wrap. Keep the size equal to the row count: a spare slot
// would hold a null draw function, which DrawGoods calls without a check.
constexpr std::array<Kind, 15> kKinds{{
    {"apple", DrawApple},
    {"bottle", DrawBottle},
    {"candy", DrawCandy},
    {"heart", DrawHeart},
    {"gift", DrawGift},
    {"donut", DrawDonut},
    {"cone", DrawCone},
    {"moon", DrawMoon},
    {"pear", DrawPear},
    {"mushroom", DrawMushroom},
    {"fish", DrawFish},
    {"cup", DrawCup},
    {"bell", DrawBell},
    {"leaf", DrawLeaf},
    {"diamond", DrawDiamond},
}};

// The remainder of a negative number is negative or zero in C++, hence the added n. With 15 kinds,
// 15 gives 0, and -1 gives -1, then 14, the diamond.
std::size_t KindIndex(int kind) {
  const int n = int(kKinds.size());
  return std::size_t(((kind % n) + n) % n);
}

// Expects an index already wrapped by KindIndex and a size already clamped. For 100 pixels the
// outline is 3.2 and one unit is (50 - 3.2 - 0.6) / 0.95, about 48.6 pixels, so a shape reaching
// 0.95 units ends 3.8 pixels from the edge.
engine::PictureRef DrawGoods(std::size_t index, int sizePx, float pixelsPerUnit) {
  Canvas canvas(sizePx, sizePx);
  const float half = float(sizePx) * 0.5f;
  // The lower bound takes over at 40 pixels and below, where 3.2 percent of the size would make
  // the line too thin.
  const float outline = std::max(1.3f, float(sizePx) * 0.032f);
  // Every kind keeps within 0.95 units, so the outline and its soft edge stay inside the picture.
  Painter painter(canvas, {half, half}, (half - outline - 0.6f) / 0.95f);
  painter.outlinePx = outline;
  kKinds[index].draw(painter);
  return canvas.ToPicture("goods/" + std::string(kKinds[index].name), pixelsPerUnit);
}

}  // namespace

int GoodsKindCount() {
  return int(kKinds.size());
}

std::string_view GoodsKindName(int kind) {
  return kKinds[KindIndex(kind)].name;
}

// The index is wrapped and the size clamped before the key is built, so kinds 0 and 15 share one
// cached picture. The drawing lambda captures those same values by copy, which keeps the key and
// the picture in step.
engine::PictureRef Goods(int kind, int sizePx, float pixelsPerUnit) {
  const std::size_t index = KindIndex(kind);
  const int size = ClampSize(sizePx);
  const std::string key =
      "goods/" + std::to_string(index) + "/" + SizeKey(size, size, pixelsPerUnit);
  return Cached(key, {size, size, pixelsPerUnit},
                [=] { return DrawGoods(index, size, pixelsPerUnit); });
}

}  // namespace art

// Paints the list once whole and once without each text; the pixels that differ are the text's.
#include "platform/headless/text_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/headless/surface_renderer.h"

namespace engine {
namespace {

// Measures contrast by painting: the whole list is drawn and copied once, then for each candidate
// text it is drawn again without that item, and the two pictures are compared inside the text's
// box. The checks that need only the list come first, since each measured text costs a full
// repaint. The surface is shared working state, so the copy in `whole` must be taken before the
// first repaint.
double Linear(std::uint32_t channel) {
  const double c = double(channel & 0xFFu) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear() keeps only the low eight bits, so the shifts need no mask of their own and the alpha
// byte drops out.
double Luminance(std::uint32_t argb) {
  return 0.2126 * Linear(argb >> 16) + 0.7152 * Linear(argb >> 8) + 0.0722 * Linear(argb);
}

// Dividing the lighter by the darker makes the order of arguments irrelevant and the result at
// least 1. White on black gives 1.05 / 0.05 = 21.
double Ratio(double la, double lb) {
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Contains(const ScreenRect& outer, const ScreenRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

// Only the very next item counts, so a shadow must be directly followed by its face; position and
// colour play no part.
bool IsShadow(const DrawList& list, std::size_t i) {
  if (i + 1 >= list.items.size()) return false;
  const DrawItem& next = list.items[i + 1];
  return next.kind == DrawItem::Kind::Text && next.text == list.items[i].text;
}

// The search starts after the text because a fill drawn earlier is part of its backdrop. The fill
// must cover the text's whole rect, without the padding ToPixels() adds.
bool UnderDimmer(const DrawList& list, std::size_t i, float screenWidth) {
  for (std::size_t j = i + 1; j < list.items.size(); ++j) {
    const DrawItem& d = list.items[j];
    if (d.kind == DrawItem::Kind::Fill && d.rect.w >= screenWidth && d.tint.a > 0.05f &&
        Contains(d.rect, list.items[i].rect))
      return true;
  }
  return false;
}

// The text's box in surface pixels, with room for glyphs that reach past it.
struct PixelBox {
  int left, top, right, bottom;
};

// List y grows upwards and surface rows grow downwards, hence the subtraction from the height. On
// a 540x960 surface (scale 0.5, logical height 1920) the rect {140, 850, 800, 200} is padded by 80
// and 60 and becomes columns 30 to 510 and rows 405 to 565, right and bottom excluded.
PixelBox ToPixels(const SurfaceRenderer& s, const ScreenRect& r, float logicalHeight) {
  const double scale = double(s.width()) / 1080.0;
  const double padX = r.w * 0.1, padY = r.h * 0.3;
  PixelBox b;
  b.left = std::max(0, int(std::floor((r.x - padX) * scale)));
  b.right = std::min(s.width(), int(std::ceil((r.x + r.w + padX) * scale)));
  b.top = std::max(0, int(std::floor((logicalHeight - (r.y + r.h + padY)) * scale)));
  b.bottom = std::min(s.height(), int(std::ceil((logicalHeight - (r.y - padY)) * scale)));
  return b;
}

}  // namespace

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  return Ratio(Luminance(a), Luminance(b));
}

std::vector<TextContrast> MeasureTextContrast(SurfaceRenderer& surface, const DrawList& list) {
  const float logicalHeight = float(surface.height()) * 1080.0f / float(surface.width());
  surface.Draw(list);
  std::vector<std::uint32_t> whole(std::size_t(surface.width()) * std::size_t(surface.height()));
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x)
      whole[std::size_t(y) * std::size_t(surface.width()) + std::size_t(x)] = surface.PixelAt(x, y);

  std::vector<TextContrast> out;
  DrawList without;
  without.clear = list.clear;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawItem::Kind::Text || item.text.empty() || item.tint.a < 0.99f) continue;
    if (IsShadow(list, i) || UnderDimmer(list, i, 1080)) continue;
    const PixelBox box = ToPixels(surface, item.rect, logicalHeight);
    // Clamping to the surface leaves an empty box for a text that lies wholly outside it.
    if (box.left >= box.right || box.top >= box.bottom) continue;
    // Copying the full list again puts back the item erased for the previous text.
    without.items = list.items;
    without.items.erase(without.items.begin() + std::ptrdiff_t(i));
    surface.Draw(without);
    // The text's pixels, and how far each moved from its backdrop.
    struct Glyph {
      std::uint32_t text, back;
      double change;
    };
    std::vector<Glyph> glyphs;
    double most = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x) {
        const std::uint32_t t = whole[std::size_t(y) * std::size_t(surface.width()) + std::size_t(x)];
        const std::uint32_t b = surface.PixelAt(x, y);
        if ((t & 0xFFFFFFu) == (b & 0xFFFFFFu)) continue;
        const double change = std::fabs(Luminance(t) - Luminance(b)) + 1e-9;
        glyphs.push_back({t, b, change});
        most = std::max(most, change);
      }
    if (glyphs.empty()) continue;  // covered by what is drawn after it
    // The glyphs' cores (not their soft edges) against the backdrop under the whole text.
    double coreLum = 0, backLum = 0;
    int cores = 0;
    for (const Glyph& g : glyphs) {
      backLum += Luminance(g.back);
      // The pixel that changed most passes its own threshold, so `cores` is at least 1 when it
      // divides below.
      if (g.change >= most * 0.95) coreLum += Luminance(g.text), ++cores;
    }
    out.push_back({std::string(item.text), item.rect,
                   Ratio(coreLum / cores, backLum / double(glyphs.size()))});
  }
  surface.Draw(list);
  return out;
}

}  // namespace engine

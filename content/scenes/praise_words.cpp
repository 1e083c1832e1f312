// Praise words from a tiny stroke font: each letter is a few polylines on a 4 x 6 grid,
// thickened into rounded strokes and painted with the cartoon look of the rest of the art.
#include "content/scenes/praise_words.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "content/art/canvas.h"
#include "content/art/painter.h"
#include "content/art/picture_cache.h"
#include "content/art/shapes.h"

namespace content {
namespace {

using art::V2;

struct Glyph {
  char letter;
  float width;                         // grid units the letter takes, before the gap
  std::vector<std::vector<V2>> lines;  // polylines, y up; a single point is a dot
};

const std::vector<Glyph>& Font() {
  static const std::vector<Glyph> font = {
      {'A', 4, {{{0, 0}, {2, 6}, {4, 0}}, {{0.8f, 2.2f}, {3.2f, 2.2f}}}},
      {'C', 4, {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}}}},
      {'E', 3.6f, {{{3.6f, 6}, {0, 6}, {0, 0}, {3.6f, 0}}, {{0, 3}, {2.8f, 3}}}},
      {'G',
       4,
       {{{4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 3}, {2.2f, 3}}}},
      {'I', 0, {{{0, 0}, {0, 6}}}},
      {'L', 3.4f, {{{0, 6}, {0, 0}, {3.4f, 0}}}},
      {'M', 4.6f, {{{0, 0}, {0, 6}, {2.3f, 2.6f}, {4.6f, 6}, {4.6f, 0}}}},
      {'N', 4, {{{0, 0}, {0, 6}, {4, 0}, {4, 6}}}},
      {'O', 4, {{{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}}}},
      {'P', 4, {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}},
      {'R', 4, {{{0, 0}, {0, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}, {{2, 3}, {4, 0}}}},
      {'S',
       4,
       {{{4, 5},
         {3, 6},
         {1, 6},
         {0, 5},
         {0, 4},
         {1, 3},
         {3, 3},
         {4, 2},
         {4, 1},
         {3, 0},
         {1, 0},
         {0, 1}}}},
      {'T', 4, {{{0, 6}, {4, 6}}, {{2, 6}, {2, 0}}}},
      {'U', 4, {{{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}}},
      {'W', 5, {{{0, 6}, {1.2f, 0}, {2.5f, 4}, {3.8f, 0}, {5, 6}}}},
      {'!', 0, {{{0, 6}, {0, 2}}, {{0, 0}}}},
  };
  return font;
}

constexpr std::array<std::string_view, 5> kWords = {"NICE!", "GREAT!", "SUPER!", "AWESOME!",
                                                    "COOL!"};
constexpr float kGap = 1.6f;     // grid units between letters
constexpr float kStroke = 0.8f;  // stroke radius, grid units
constexpr float kPad = 1.4f;     // grid units of room around the word for the outline

const Glyph* Find(char c) {
  for (const Glyph& g : Font())
    if (g.letter == c) return &g;
  return nullptr;
}

// Each word's segments, laid out from x = 0, with its total width.
struct Layout {
  std::vector<std::pair<V2, V2>> segments;
  float width = 0;
};

Layout LayOut(std::string_view word) {
  Layout out;
  float x = 0;
  for (char c : word) {
    const Glyph* g = Find(c);
    if (!g) continue;
    for (const auto& line : g->lines) {
      if (line.size() == 1) out.segments.push_back({line[0] + V2{x, 0}, line[0] + V2{x, 0}});
      for (std::size_t i = 1; i < line.size(); ++i)
        out.segments.push_back({line[i - 1] + V2{x, 0}, line[i] + V2{x, 0}});
    }
    x += g->width + kGap;
  }
  out.width = std::max(0.0f, x - kGap);
  return out;
}

int WidthPx(const Layout& layout, int heightPx) {
  const float unitPx = float(heightPx) / (6 + 2 * kPad);
  return art::ClampSize(int((layout.width + 2 * kPad) * unitPx + 0.5f));
}

engine::PictureRef Draw(std::string_view word, int heightPx, float ppu) {
  const Layout layout = LayOut(word);
  const float unitPx = float(heightPx) / (6 + 2 * kPad);
  const int widthPx = WidthPx(layout, heightPx);
  art::Canvas canvas(widthPx, heightPx);
  // The word's grid, centred on the picture.
  art::Painter painter(canvas, {float(widthPx) * 0.5f, float(heightPx) * 0.5f}, unitPx);
  const V2 centre{layout.width * 0.5f, 3};
  auto letters = [&](V2 q) {
    const V2 p = q + centre;
    float d = 1e9f;
    for (const auto& [a, b] : layout.segments) d = std::min(d, art::sdf::Segment(p, a, b, kStroke));
    return d;
  };
  // A thick dark rim first, so the word reads over any goods or shelf behind it.
  painter.Outline(letters, art::Hex(0x5A1E0E), unitPx * 0.7f);
  painter.outlinePx = std::max(1.5f, unitPx * 0.25f);
  painter.Gradient(letters, art::Hex(0xFFE45C), art::Hex(0xFF8A1F), 6.5f - centre.y,
                   -0.5f - centre.y);
  painter.Gloss(letters, kStroke * 0.8f, 0.6f);
  return canvas.ToPicture("praise " + std::string(word), ppu);
}

}  // namespace

std::span<const std::string_view> PraiseWordTexts() {
  return kWords;
}

engine::PictureRef PraiseWord(int index, int heightPx, float pixelsPerUnit) {
  const int n = static_cast<int>(kWords.size());
  const std::string_view word = kWords[static_cast<std::size_t>(((index % n) + n) % n)];
  heightPx = art::ClampSize(heightPx);
  return art::Cached(
      "praise:" + std::string(word) + ":" + art::SizeKey(heightPx, heightPx, pixelsPerUnit),
      {WidthPx(LayOut(word), heightPx), heightPx, pixelsPerUnit},
      [=] { return Draw(word, heightPx, pixelsPerUnit); });
}

}  // namespace content

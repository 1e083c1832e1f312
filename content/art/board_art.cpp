// Board pictures, drawn in pixel units (y up) from the picture's centre so they fit any rack size.
#include "content/art/board_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/canvas.h"
#include "content/art/painter.h"
#include "content/art/picture_cache.h"
#include "content/art/shapes.h"

namespace art {
namespace {

using namespace sdf;

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

engine::PictureRef DrawRack(int w, int h, float ppu) {
  Canvas canvas(w, h);
  Painter p(canvas, {float(w) * 0.5f, float(h) * 0.5f}, 1);
  const float hw = float(w) * 0.5f, hh = float(h) * 0.5f;
  const float small = std::min(hw, hh);
  const float line = std::max(1.5f, small * 0.035f);
  p.outlinePx = line;
  const float m = line + 1;
  const float radius = small * 0.18f;
  const Rgba wood = Hex(0xC8844E);

  auto frame = [=](V2 q) { return Box(q, {0, 0}, {hw - m, hh - m}, radius); };
  p.Part(frame, wood, small * 0.12f);

  // The recess for the back row: the upper part, darker the deeper it goes.
  const float inset = small * 0.09f + line;
  const float floorY = -hh * 0.18f;
  const float backTop = hh - m - inset;
  auto recess = [=](V2 q) {
    return Box(q, {0, (backTop + floorY) * 0.5f}, {hw - m - inset, (backTop - floorY) * 0.5f},
               radius * 0.6f);
  };
  // A pale, lit back wall: the greyed back-row goods stand out from it by luminance alone
  // (at least 3:1 for every kind), so they read for every eye.
  p.Outline(recess, Scale(wood, 0.45f), line * 0.6f);
  p.Gradient(recess, kBackWallTop, kBackWallBottom, backTop, floorY);
  // Soft shadow under the recess's top edge, so the back row reads as further away.
  p.Flat(
      [=](V2 q) {
        return Intersect(recess(q), Box(q, {0, backTop}, {hw, small * 0.1f}, 0));
      },
      Rgba{0.35f, 0.2f, 0.1f, 0.08f});
  // Three faint bays for the back-row goods.
  const float bayWidth = (hw - m - inset) * 2 / 3;
  for (int i = 1; i < 3; ++i) {
    const float x = -(hw - m - inset) + bayWidth * float(i);
    p.Flat(
        [=](V2 q) {
          return Intersect(Box(q, {x, 0}, {line * 0.4f, hh}, 0), recess(q) + line);
        },
        Rgba{0.35f, 0.2f, 0.1f, 0.07f});
  }

  // The front shelf: a lit board the front row stands on, with a rounded lip at the bottom.
  const float lipHeight = hh * 0.3f;
  const float lipTop = -hh + m + lipHeight;
  auto shelf = [=](V2 q) {
    return Box(q, {0, (floorY + lipTop) * 0.5f}, {hw - m - inset * 0.5f, (floorY - lipTop) * 0.5f},
               radius * 0.3f);
  };
  p.Gradient(shelf, Hex(0xE9B57E), Hex(0xD99A5E), floorY, lipTop);
  auto lip = [=](V2 q) {
    return Box(q, {0, lipTop - lipHeight * 0.5f}, {hw - m, lipHeight * 0.5f}, radius);
  };
  p.Part(lip, Hex(0xDC935A), lipHeight * 0.45f);
  // A darker grain line gives the lip a little depth at its foot.
  p.Flat(
      [=](V2 q) {
        return Intersect(lip(q) + line,
                         std::fabs(q.y - (lipTop - lipHeight * 0.72f)) - line * 0.35f);
      },
      Rgba{0.4f, 0.2f, 0.1f, 0.25f});
  return canvas.ToPicture("board/rack", ppu);
}

engine::PictureRef DrawSlotMarker(int size, float ppu) {
  Canvas canvas(size, size);
  const float half = float(size) * 0.5f;
  Painter p(canvas, {half, half}, half);
  auto spot = [](V2 q) { return Ellipse(q, {0.0f, -0.62f}, {0.62f, 0.2f}); };
  p.Glow(spot, Rgba{0.12f, 0.05f, 0.0f, 0.16f}, 0.18f);
  p.Flat([&](V2 q) { return std::fabs(spot(q)) - 0.02f; }, Rgba{1, 1, 1, 0.22f});
  return canvas.ToPicture("board/slot_marker", ppu);
}

// A soft dark oval, densest at its centre: what a rack or an item casts on what is behind it.
engine::PictureRef DrawShadow(int w, int h, float ppu) {
  Canvas canvas(w, h);
  const float hw = float(w) * 0.5f, hh = float(h) * 0.5f;
  canvas.Wash([=](V2 p) {
    const V2 d{(p.x - hw) / hw, (p.y - hh) / hh};
    const float r = Length(d);
    return Rgba{0.08f, 0.04f, 0.02f, 0.5f * (1 - Smooth(0.15f, 1.0f, r))};
  });
  return canvas.ToPicture("board/shadow", ppu);
}

// A bright ring with a faint fill: the free slot a held item would drop into.
engine::PictureRef DrawSnapLight(int size, float ppu) {
  Canvas canvas(size, size);
  const float half = float(size) * 0.5f;
  // Green reads as "goes here" on the pale wall and the wooden shelf alike.
  const Rgba light = Hex(0x2FCB5E);
  canvas.Wash([=](V2 p) {
    const float r = Length(p - V2{half, half}) / half;
    const float ring = std::exp(-std::pow((r - 0.78f) / 0.09f, 2.0f));
    const float inner = 0.3f * (1 - Smooth(0.1f, 0.8f, r));
    return WithAlpha(Mix(light, Hex(0xFFFFFF), ring * 0.25f),
                     std::min(1.0f, (ring + inner) * (1 - Smooth(0.9f, 1.0f, r))));
  });
  return canvas.ToPicture("board/snap_light", ppu);
}

engine::PictureRef DrawSelectedGlow(int size, float ppu) {
  Canvas canvas(size, size);
  const float half = float(size) * 0.5f;
  const Rgba warm = Hex(0xFFE45C);
  canvas.Wash([=](V2 p) {
    const float r = Length(p - V2{half, half}) / half;
    const float ring = std::exp(-std::pow((r - 0.8f) / 0.11f, 2.0f));
    const float inner = 0.3f * (1 - Smooth(0.2f, 0.85f, r));
    const float fade = 1 - Smooth(0.9f, 1.0f, r);
    return WithAlpha(Mix(warm, Rgba{1, 1, 1, 1}, ring * 0.35f),
                     std::min(1.0f, (ring + inner) * fade));
  });
  return canvas.ToPicture("board/selected_glow", ppu);
}

// A cheap integer hash, so the pattern's variation is fixed and draws no game random numbers.
float Hash(int x, int y) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// The shop: a papered wall with a dado rail, and a wooden floor under the booster buttons.
// Painted a row at a time: what depends only on the row or only on the column is worked out
// once, so the full-screen picture costs a few multiplications a pixel.
engine::PictureRef DrawBackground(int w, int h, float ppu) {
  const float floorTop = float(h) * kFloorShare;  // picture rows grow downwards
  const float railHalf = std::max(2.0f, float(h) * 0.006f);
  const float stripe = std::max(6.0f, float(w) * 0.055f);
  const float plank = std::max(6.0f, float(h) * 0.028f);
  const Rgba paper = Hex(0xF4E3C9), paperStripe = Hex(0xEBD3B4), rail = Hex(0xB9774A);
  const Rgba floorLight = Hex(0xC98D5B), floorDark = Hex(0xA9703F), white = Hex(0xFFFFFF);

  // Per column: the wallpaper's stripe, the print's horizontal reach, the floor's grain group
  // and the vignette that keeps the eye on the board.
  struct Column {
    bool paperSide;
    float printX;
    int grainX;
    float vignette;
  };
  std::vector<Column> columns(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x) {
    const float px = float(x) + 0.5f;
    const float dx = px / float(w) - 0.5f;
    columns[std::size_t(x)] = {std::fmod(px, stripe * 2) < stripe,
                               std::fabs(std::fmod(px, stripe) - stripe * 0.5f), int(px / 9),
                               1 - 0.1f * dx * dx * 4};
  }
  return PaintOpaqueRows("board/background", w, h, ppu, [&](int y, Rgba* row) {
    const float py = float(y) + 0.5f;
    const float fromFloor = float(h) - floorTop - py;  // above the floor line: positive
    if (fromFloor > railHalf) {
      // Wallpaper: soft vertical stripes with a small diamond print, lighter towards the top;
      // the wall darkens a touch just above the floor, where the light falls off.
      const float printY = std::fabs(std::fmod(py, stripe) - stripe * 0.5f);
      const float lighter = 0.93f + 0.07f * (1 - py / float(h));
      const float fall = 1 - 0.12f * (1 - Smooth(0.0f, float(h) * 0.08f, fromFloor));
      for (int x = 0; x < w; ++x) {
        const Column& col = columns[std::size_t(x)];
        Rgba c = col.paperSide ? paper : paperStripe;
        const float diamond = col.printX + printY - stripe * 0.09f;
        const float print = 0.35f * std::clamp(0.5f - diamond, 0.0f, 1.0f);
        if (print > 0) c = Mix(c, white, print);
        row[x] = Scale(Scale(Scale(c, lighter), fall), col.vignette);
      }
    } else if (fromFloor > -railHalf) {
      for (int x = 0; x < w; ++x) row[x] = Scale(rail, columns[std::size_t(x)].vignette);
    } else {
      // Planks: alternating tones, a dark seam between, grain from a cheap hash.
      const float depth = -fromFloor - railHalf;
      const int plankRow = int(depth / plank);
      Rgba base = plankRow % 2 == 0 ? floorLight : floorDark;
      if (std::fmod(depth, plank) < 1.2f) base = Scale(base, 0.7f);
      const float shade = 1 - 0.25f * Smooth(0.0f, floorTop, depth);
      for (int x = 0; x < w; ++x) {
        const Column& col = columns[std::size_t(x)];
        const float grain = Hash(col.grainX + plankRow * 131, plankRow);
        row[x] = Scale(Scale(Scale(base, 0.94f + 0.08f * grain), shade), col.vignette);
      }
    }
  });
}

}  // namespace

engine::PictureRef Rack(int widthPx, int heightPx, float pixelsPerUnit) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached("board/rack/" + SizeKey(w, h, pixelsPerUnit), {w, h, pixelsPerUnit},
                [=] { return DrawRack(w, h, pixelsPerUnit); });
}

engine::PictureRef SlotMarker(int sizePx, float pixelsPerUnit) {
  const int s = ClampSize(sizePx);
  return Cached("board/slot_marker/" + SizeKey(s, s, pixelsPerUnit), {s, s, pixelsPerUnit},
                [=] { return DrawSlotMarker(s, pixelsPerUnit); });
}

engine::PictureRef Shadow(int widthPx, int heightPx, float pixelsPerUnit) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached("board/shadow/" + SizeKey(w, h, pixelsPerUnit),
                [&] { return DrawShadow(w, h, pixelsPerUnit); });
}

engine::PictureRef SnapLight(int sizePx, float pixelsPerUnit) {
  const int s = ClampSize(sizePx);
  return Cached("board/snap_light/" + SizeKey(s, s, pixelsPerUnit),
                [&] { return DrawSnapLight(s, pixelsPerUnit); });
}

engine::PictureRef SelectedGlow(int sizePx, float pixelsPerUnit) {
  const int s = ClampSize(sizePx);
  return Cached("board/selected_glow/" + SizeKey(s, s, pixelsPerUnit), {s, s, pixelsPerUnit},
                [=] { return DrawSelectedGlow(s, pixelsPerUnit); });
}

engine::PictureRef Background(int widthPx, int heightPx, float pixelsPerUnit) {
  const int w = ClampSize(widthPx), h = ClampSize(heightPx);
  return Cached("board/background/" + SizeKey(w, h, pixelsPerUnit), {w, h, pixelsPerUnit},
                [=] { return DrawBackground(w, h, pixelsPerUnit); });
}

}  // namespace art

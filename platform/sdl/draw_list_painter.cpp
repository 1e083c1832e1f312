// Draws pictures from textures made at their drawn size, fills as rectangles and texts from
// textures rendered once per string and size; entries unused for a while are let go.
#include "platform/sdl/draw_list_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/picture_scaler.h"

namespace engine {
namespace {

// Frames an entry may go unused before its texture is freed, and how often we look.
constexpr long kKeepFrames = 120;
constexpr long kSweepEvery = 60;
// Beyond this many pixels a side, a picture is stretched from its own size rather than
// resampled into a texture that large.
constexpr int kMaxScaledSide = 4096;
// How much smaller a caption may be drawn to keep its last word off a line of its own.
constexpr double kSmallestOrphanShrink = 0.85;

// Which of a texture's colour and alpha modulations a draw switches on. SDL's software
// renderer rebuilds (and allocates for) a texture's blit whenever these change, so a picture
// drawn both plain and tinted in one frame (a goods item in the front row and the shaded back
// row) gets one texture per kind of draw, and no texture ever changes kind.
enum Modulation : std::uint8_t { kPlain = 0, kColorMod = 1, kAlphaMod = 2 };

bool AllOpaque(const std::vector<std::uint32_t>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t p) { return p >> 24 == 0xFF; });
}

// Fully transparent pixels next to visible ones take their colour, weighted by alpha (their own
// alpha stays 0, so the picture drawn at its size looks the same): a GPU stretching the picture
// blends neighbours' colours unweighted by alpha, and would darken each edge towards the black
// of the transparent pixels around it.
void BleedIntoTransparent(std::vector<std::uint32_t>& pixels, int w, int h) {
  if (AllOpaque(pixels)) return;
  const std::vector<std::uint32_t> from = pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t at = std::size_t(y) * std::size_t(w) + std::size_t(x);
      if (from[at] >> 24) continue;
      std::uint32_t r = 0, g = 0, b = 0, weight = 0;
      for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
          const std::uint32_t c = from[std::size_t(ny) * std::size_t(w) + std::size_t(nx)];
          const std::uint32_t a = c >> 24;
          r += a * (c >> 16 & 0xFF);
          g += a * (c >> 8 & 0xFF);
          b += a * (c & 0xFF);
          weight += a;
        }
      if (weight) pixels[at] = (r / weight) << 16 | (g / weight) << 8 | (b / weight);
    }
  }
}

std::uint8_t ModulationOf(Color tint) {
  const bool color = tint.r < 1 || tint.g < 1 || tint.b < 1;
  return std::uint8_t((color ? kColorMod : kPlain) | (tint.a < 1 ? kAlphaMod : kPlain));
}

struct PictureKey {
  const Picture* picture;
  const void* pixels;  // with the address, tells a new picture at a reused address apart
  std::uint32_t version;
  int width, height;
  std::uint8_t modulation;
  std::uint32_t tint;  // 0xAARRGGBB made part of the pixels; 0: modulated as it is drawn
  friend bool operator==(const PictureKey&, const PictureKey&) = default;
};

struct PictureKeyHash {
  std::size_t operator()(const PictureKey& k) const {
    std::size_t h = std::hash<const void*>()(k.picture);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>()(k.pixels));
    mix(k.version);
    // One at a time: a 32-bit size_t (WebAssembly) cannot hold both sides in one word.
    mix(std::size_t(unsigned(k.width)));
    mix(std::size_t(unsigned(k.height)));
    mix(k.modulation);
    mix(k.tint);
    return h;
  }
};

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  long lastUsed = 0;
};

struct CachedText {
  std::string text;
  int pixelSize = 0;
  int wrapWidth = 0;
  TextAlign align = TextAlign::Center;
  std::uint8_t modulation = kPlain;  // as for pictures: a stroke and its face get one each
  std::uint32_t tint = 0;            // as for pictures: in the pixels, or 0
  CachedTexture texture;
  // A text modulated as it is drawn: the tint of its last draw and when, to tell a tint that
  // holds from one in passing.
  std::uint32_t lastTint = 0;
  long lastTintIn = -1;
};

struct CachedFont {
  int pixelSize = 0;
  TTF_Font* font = nullptr;
  long lastUsed = 0;
};

Uint8 Channel(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t TintBytes(Color tint) {
  return std::uint32_t(Channel(tint.a)) << 24 | std::uint32_t(Channel(tint.r)) << 16 |
         std::uint32_t(Channel(tint.g)) << 8 | Channel(tint.b);
}

// Each channel times the tint's, as SDL's blits modulate a texture while they draw it.
void ApplyTint(std::uint32_t tint, std::span<std::uint32_t> pixels) {
  auto times = [](std::uint32_t p, std::uint32_t t, int shift) {
    return ((p >> shift & 0xFF) * (t >> shift & 0xFF) / 255) << shift;
  };
  for (std::uint32_t& p : pixels)
    p = times(p, tint, 24) | times(p, tint, 16) | times(p, tint, 8) | times(p, tint, 0);
}

void FreeTexture(CachedTexture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
}

// One item resolved to what reaches the pixels: a texture copied, or a rectangle filled. Two
// equal draws paint the same pixels: a texture's pixels never change once made, and none is
// freed while a draw of the frame before still names it (they are kept for many frames).
struct Draw {
  SDL_Texture* texture = nullptr;  // none: a fill
  SDL_Rect src{}, dst{};
  Uint8 r = 0, g = 0, b = 0, a = 0;  // the fill's colour, or the texture's modulation
  // A stretched copy samples from where its clipped part starts, so it only looks as it does
  // whole when it is drawn whole.
  bool Scaled() const { return texture && (src.w != dst.w || src.h != dst.h); }
  friend bool operator==(const Draw& x, const Draw& y) {
    return x.texture == y.texture && SDL_RectEquals(&x.src, &y.src) &&
           SDL_RectEquals(&x.dst, &y.dst) && x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

// What every pixel of a frame depends on besides its draws.
struct FrameShape {
  int outputWidth = 0, outputHeight = 0, logicalWidth = 0, logicalHeight = 0;
  Uint8 r = 0, g = 0, b = 0;  // the clear colour
  friend bool operator==(const FrameShape&, const FrameShape&) = default;
};

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Past this many separate changed rectangles, or this share of the screen, the whole frame is
// painted again: cheaper than painting many pieces, each with what lies under it.
constexpr std::size_t kMostChangedRects = 256;
// The side of the squares of output pixels that changes are counted in.
constexpr int kTile = 32;
constexpr double kMostChangedShare = 0.6;

}  // namespace

PixelRect LetterboxViewport(int outputWidth, int outputHeight, int logicalWidth,
                            int logicalHeight) {
  if (outputWidth <= 0 || outputHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {};
  // Compare aspect ratios in integers so an exact fit has no stray bar, and round the side
  // that is fitted, so a shape less than half a pixel off the output's has none either.
  PixelRect r;
  if (std::int64_t(outputWidth) * logicalHeight > std::int64_t(outputHeight) * logicalWidth) {
    r.h = outputHeight;
    r.w = int((std::int64_t(outputHeight) * logicalWidth + logicalHeight / 2) / logicalHeight);
  } else {
    r.w = outputWidth;
    r.h = int((std::int64_t(outputWidth) * logicalHeight + logicalWidth / 2) / logicalWidth);
  }
  r.x = (outputWidth - r.w) / 2;
  r.y = (outputHeight - r.h) / 2;
  return r;
}

struct DrawListPainter::Impl {
  SDL_Renderer* renderer;
  std::string fontPath;
  int logicalWidth, logicalHeight;
  bool ttfReady = false;
  bool fontFailed = false;
  // The font file, read once: each size opens its face from memory, not through the file
  // system a few bytes at a time (in a browser each read is a call out to JavaScript).
  std::vector<unsigned char> fontFile;
  PixelRect viewport;
  long frame = 0;
  std::size_t scaledMade = 0;
  std::unordered_map<PictureKey, CachedTexture, PictureKeyHash> pictures;
  // For a window: a picture whose size changes from frame to frame (a popup popping open, an
  // item lifted) is stretched from its own pixels until its size holds for two frames, rather
  // than resampled into a new texture every frame.
  bool stretchWhileResizing = false;
  // For a window drawn in software: a tinted picture is drawn from a copy with the tint in its
  // pixels once the tint holds (a modulating blit costs several times a plain one).
  bool bakeTints = false;
  // For a window drawn by a GPU: a picture drawn larger than its pixels is stretched by the
  // GPU's linear filtering, which interpolates as the resampler does when it enlarges, instead
  // of being resampled on this thread first (a phone's whole-screen backdrop took a tenth of a
  // second of its first frame).
  bool gpuEnlarges = false;
  std::unordered_map<const Picture*, long> drawnIn;  // the last frame each picture was drawn
  std::unordered_map<PictureKey, long, PictureKeyHash> missedIn;  // a size not cached, when
  std::vector<CachedText> texts;
  std::vector<CachedFont> fonts;
  std::vector<std::uint32_t> scratch;
  // For a window drawn in software: the frame is kept in a texture and only what changed since
  // the last frame is painted again there, then the whole texture is copied to the output.
  bool changesOnly = false;
  SDL_Texture* kept = nullptr;
  int keptWidth = 0, keptHeight = 0;
  FrameShape keptShape;
  std::vector<Draw> draws, lastDraws;
  std::vector<SDL_Rect> changed;
  std::vector<std::uint8_t> tiles;  // of the viewport, a row after another: changed or not
  int tileColumns = 0, tileRows = 0;
  long repainted = 0;  // pixels painted again by the last Paint

  Impl(SDL_Renderer* r, std::string path, int lw, int lh)
      : renderer(r), fontPath(std::move(path)), logicalWidth(lw), logicalHeight(lh) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
  }

  ~Impl() {
    if (kept) SDL_DestroyTexture(kept);
    for (auto& [key, t] : pictures) FreeTexture(t);
    for (auto& t : texts) FreeTexture(t.texture);
    for (auto& f : fonts) TTF_CloseFont(f.font);
    if (ttfReady) TTF_Quit();
  }

  // Logical screen rectangle (y up) to output pixels (y down), edges rounded so neighbours meet.
  SDL_Rect ToPixels(const ScreenRect& r) const {
    const double sx = double(viewport.w) / logicalWidth, sy = double(viewport.h) / logicalHeight;
    const long left = std::lround(viewport.x + r.x * sx);
    const long right = std::lround(viewport.x + (r.x + r.w) * sx);
    const long top = std::lround(viewport.y + (logicalHeight - (r.y + r.h)) * sy);
    const long bottom = std::lround(viewport.y + (logicalHeight - r.y) * sy);
    return SDL_Rect{int(left), int(top), int(right - left), int(bottom - top)};
  }

  bool Visible(const SDL_Rect& r) const {
    return r.w > 0 && r.h > 0 && r.x < viewport.x + viewport.w && r.x + r.w > viewport.x &&
           r.y < viewport.y + viewport.h && r.y + r.h > viewport.y;
  }

  void Paint(const DrawList& list) {
    ++frame;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    viewport = LetterboxViewport(ow, oh, logicalWidth, logicalHeight);
    const FrameShape shape{ow,
                           oh,
                           logicalWidth,
                           logicalHeight,
                           Channel(list.clear.r),
                           Channel(list.clear.g),
                           Channel(list.clear.b)};

    // Whatever this frame shows that is still being made goes to the front of the workers'
    // queue first, so they make it while this thread makes (or waits for) the first of it.
    for (const DrawItem& item : list.items)
      if (item.picture && item.picture->Pending()) item.picture->Hurry();
    draws.clear();
    for (const DrawItem& item : list.items) Resolve(item);

    if (changesOnly && KeepFrame(ow, oh)) {
      PaintChanges(shape);
    } else {
      PaintWhole(shape);
      repainted = long(ow) * oh;
    }
    std::swap(draws, lastDraws);
    if (frame % kSweepEvery == 0) Sweep();
  }

  void PaintWhole(const FrameShape& shape) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const SDL_Rect screen{viewport.x, viewport.y, viewport.w, viewport.h};
    if (CoveredFirst(screen)) {
      PaintBars(shape.outputWidth, shape.outputHeight);
    } else {
      SDL_RenderClear(renderer);
      SDL_SetRenderDrawColor(renderer, shape.r, shape.g, shape.b, 255);
      SDL_RenderFillRect(renderer, &screen);
    }
    SDL_RenderSetClipRect(renderer, &screen);
    for (const Draw& d : draws) Execute(d);
  }

  // The first draw covers the rectangle with opaque pixels (a backdrop): no clear under it.
  bool CoveredFirst(const SDL_Rect& r) const {
    if (draws.empty() || !draws.front().texture || draws.front().a < 255) return false;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(draws.front().texture, &mode);
    return mode == SDL_BLENDMODE_NONE && Contains(draws.front().dst, r);
  }

  // The letterbox bars beside or above and below the viewport, in black.
  void PaintBars(int ow, int oh) {
    const SDL_Rect bars[] = {
        {0, 0, ow, viewport.y},
        {0, viewport.y + viewport.h, ow, oh - viewport.y - viewport.h},
        {0, viewport.y, viewport.x, viewport.h},
        {viewport.x + viewport.w, viewport.y, ow - viewport.x - viewport.w, viewport.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer, &bar);
  }

  // The kept frame, made again when the output changes size; false (and painting whole from
  // then on) when the renderer cannot draw into a texture.
  bool KeepFrame(int ow, int oh) {
    if (kept && keptWidth == ow && keptHeight == oh) return true;
    if (kept) SDL_DestroyTexture(kept);
    kept = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
    if (!kept) {
      Log::Error(std::string("draw: cannot keep the frame, painting it whole: ") + SDL_GetError());
      changesOnly = false;
      return false;
    }
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
    keptWidth = ow;
    keptHeight = oh;
    keptShape = FrameShape{};  // nothing of it is painted yet
    return true;
  }

  void PaintChanges(const FrameShape& shape) {
    SDL_SetRenderTarget(renderer, kept);
    if (!(shape == keptShape) || !FindChanges()) {
      PaintWhole(shape);
      keptShape = shape;
      repainted = long(keptWidth) * keptHeight;
    } else {
      repainted = 0;
      for (const SDL_Rect& r : changed) {
        SDL_RenderSetClipRect(renderer, &r);
        if (!CoveredFirst(r)) {
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer, shape.r, shape.g, shape.b, 255);
          SDL_RenderFillRect(renderer, &r);
        }
        for (const Draw& d : draws)
          if (SDL_HasIntersection(&d.dst, &r)) Execute(d);
        repainted += long(r.w) * r.h;
      }
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, kept, nullptr, nullptr);
  }

  // The parts of the screen this frame's draws paint differently from the last frame's: the
  // tiles they touch, as rectangles, then a rectangle for each stretched draw there, painted
  // whole after them (overlapping ones as one). False when so much changed that painting the
  // whole is cheaper. A pixel outside them is under the same draws, in the same order, as before.
  bool FindChanges() {
    tileColumns = (viewport.w + kTile - 1) / kTile;
    tileRows = (viewport.h + kTile - 1) / kTile;
    tiles.assign(std::size_t(tileColumns) * std::size_t(tileRows), 0);
    const std::size_t n = std::max(draws.size(), lastDraws.size());
    for (std::size_t i = 0; i < n; ++i) {
      const bool before = i < lastDraws.size(), now = i < draws.size();
      if (before && now && draws[i] == lastDraws[i]) continue;
      if (before) MarkTiles(lastDraws[i].dst);
      if (now) MarkTiles(draws[i].dst);
    }
    changed.clear();
    TileRects();
    const std::size_t tileRects = changed.size();
    WholeStretchedDraws(tileRects);
    long area = 0;
    for (const SDL_Rect& r : changed) area += long(r.w) * r.h;
    return changed.size() <= kMostChangedRects &&
           area <= kMostChangedShare * double(viewport.w) * viewport.h;
  }

  // The tile rectangle a rectangle of output pixels touches, in tiles: first and last column
  // and row; false when it is off the screen.
  bool TileSpan(const SDL_Rect& r, int& c0, int& c1, int& r0, int& r1) const {
    const SDL_Rect screen{viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_Rect on{};
    if (!SDL_IntersectRect(&r, &screen, &on)) return false;
    c0 = (on.x - viewport.x) / kTile;
    c1 = (on.x + on.w - 1 - viewport.x) / kTile;
    r0 = (on.y - viewport.y) / kTile;
    r1 = (on.y + on.h - 1 - viewport.y) / kTile;
    return true;
  }

  void MarkTiles(const SDL_Rect& r) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!TileSpan(r, c0, c1, r0, r1)) return;
    for (int row = r0; row <= r1; ++row)
      std::fill_n(tiles.begin() + row * tileColumns + c0, c1 - c0 + 1, std::uint8_t{1});
  }

  bool AnyTile(const SDL_Rect& r) const {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (!TileSpan(r, c0, c1, r0, r1)) return false;
    for (int row = r0; row <= r1; ++row)
      for (int c = c0; c <= c1; ++c)
        if (tiles[std::size_t(row * tileColumns + c)] != 0) return true;
    return false;
  }

  // Runs of marked tiles in a row, each grown down while the rows below have the same run;
  // tiles a rectangle takes are marked 2.
  void TileRects() {
    auto marked = [this](int row, int c) { return tiles[std::size_t(row * tileColumns + c)] == 1; };
    for (int row = 0; row < tileRows; ++row)
      for (int c = 0; c < tileColumns;) {
        if (!marked(row, c)) {
          ++c;
          continue;
        }
        int end = c;
        while (end < tileColumns && marked(row, end)) ++end;
        auto sameRun = [&](int r) {
          for (int k = c; k < end; ++k)
            if (!marked(r, k)) return false;
          return (c == 0 || !marked(r, c - 1)) && (end == tileColumns || !marked(r, end));
        };
        int last = row;
        while (last + 1 < tileRows && sameRun(last + 1)) ++last;
        for (int r = row; r <= last; ++r)
          std::fill_n(tiles.begin() + r * tileColumns + c, end - c, std::uint8_t{2});
        AddChanged(SDL_Rect{viewport.x + c * kTile, viewport.y + row * kTile, (end - c) * kTile,
                            (last - row + 1) * kTile});
        c = end;
      }
  }

  // Each stretched draw on a changed tile, or on another such draw's rectangle, gets a
  // rectangle that holds it whole; overlapping ones become the one that bounds them.
  void WholeStretchedDraws(std::size_t first) {
    for (bool grew = true; grew;) {
      grew = false;
      for (const Draw& d : draws) {
        if (!d.Scaled()) continue;
        SDL_Rect on{};
        const SDL_Rect screen{viewport.x, viewport.y, viewport.w, viewport.h};
        if (!SDL_IntersectRect(&d.dst, &screen, &on)) continue;
        bool held = false, touches = AnyTile(on);
        for (std::size_t i = first; i < changed.size() && !held; ++i) {
          held = Contains(changed[i], on);
          touches = touches || SDL_HasIntersection(&changed[i], &on);
        }
        if (held || !touches) continue;
        changed.push_back(on);
        grew = true;
      }
      for (std::size_t i = first; i < changed.size(); ++i)
        for (std::size_t j = changed.size(); j-- > i + 1;)
          if (SDL_HasIntersection(&changed[i], &changed[j])) {
            SDL_UnionRect(&changed[i], &changed[j], &changed[i]);
            changed.erase(changed.begin() + std::ptrdiff_t(j));
            grew = true;
          }
    }
  }

  void AddChanged(const SDL_Rect& r) {
    const SDL_Rect screen{viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_Rect on{};
    if (SDL_IntersectRect(&r, &screen, &on)) changed.push_back(on);
  }

  void Execute(const Draw& d) {
    if (!d.texture) {
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer, d.r, d.g, d.b, d.a);
      SDL_RenderFillRect(renderer, &d.dst);
      return;
    }
    SDL_SetTextureColorMod(d.texture, d.r, d.g, d.b);
    SDL_SetTextureAlphaMod(d.texture, d.a);
    SDL_RenderCopy(renderer, d.texture, &d.src, &d.dst);
  }

  void Resolve(const DrawItem& item) {
    const SDL_Rect dst = ToPixels(item.rect);
    if (!Visible(dst)) return;
    switch (item.kind) {
      case DrawItem::Kind::Picture:
        if (item.picture && item.picture->width > 0 && item.picture->height > 0)
          ResolvePicture(item, dst);
        else
          ResolveFill(item, dst);  // no picture: the plain rectangle an image without a sprite is
        break;
      case DrawItem::Kind::Fill:
        ResolveFill(item, dst);
        break;
      case DrawItem::Kind::Text:
        ResolveText(item, dst);
        break;
    }
  }

  void AddTextureDraw(const CachedTexture& t, const SDL_Rect& src, const SDL_Rect& dst,
                      Color tint) {
    draws.push_back(Draw{t.texture, src, dst, Channel(tint.r), Channel(tint.g), Channel(tint.b),
                         Channel(tint.a)});
  }

  // The share of the width that horizontal fill leaves showing.
  static int FilledWidth(int width, float fill) {
    return int(std::lround(width * double(std::clamp(fill, 0.0f, 1.0f))));
  }

  void ResolveFill(const DrawItem& item, SDL_Rect dst) {
    dst.w = FilledWidth(dst.w, item.fill);
    if (dst.w <= 0) return;
    draws.push_back(Draw{nullptr,
                         {},
                         dst,
                         Channel(item.tint.r),
                         Channel(item.tint.g),
                         Channel(item.tint.b),
                         Channel(item.tint.a)});
  }

  void ResolvePicture(const DrawItem& item, const SDL_Rect& dst) {
    const int shown = FilledWidth(dst.w, item.fill);
    if (shown <= 0) return;
    const Picture& p = *item.picture;
    p.EnsurePixels();  // a promised picture on screen before its worker got to it
    const std::uint8_t modulation = ModulationOf(item.tint);
    const bool drawnBefore = (stretchWhileResizing || bakeTints) && DrawnBefore(p);
    bool resample = dst.w <= kMaxScaledSide && dst.h <= kMaxScaledSide;
    const SDL_Rect to{dst.x, dst.y, shown, dst.h};
    if (resample && bakeTints && modulation != kPlain) {
      const PictureKey baked{&p,    p.pixels.data(), p.version,           dst.w,
                             dst.h, modulation,      TintBytes(item.tint)};
      if (!InPassing(baked, drawnBefore)) {
        if (CachedTexture* t = PictureTexture(p, baked))
          AddTextureDraw(*t, SDL_Rect{0, 0, shown, dst.h}, to, Color{});
        return;
      }
    }
    if (resample && gpuEnlarges && dst.w >= p.width && dst.h >= p.height) resample = false;
    if (resample && stretchWhileResizing &&
        InPassing(PictureKey{&p, p.pixels.data(), p.version, dst.w, dst.h, modulation, 0},
                  drawnBefore))
      resample = false;
    const int tw = resample ? dst.w : p.width, th = resample ? dst.h : p.height;
    CachedTexture* t =
        PictureTexture(p, PictureKey{&p, p.pixels.data(), p.version, tw, th, modulation, 0});
    if (!t) return;
    const SDL_Rect src{0, 0, resample ? shown : std::max(1, FilledWidth(p.width, item.fill)), th};
    AddTextureDraw(*t, src, to, item.tint);
  }

  // Whether the picture was drawn last frame (or already this one); it is now.
  bool DrawnBefore(const Picture& p) {
    long& drawn = drawnIn[&p];
    const bool before = drawn == frame - 1 || drawn == frame;
    drawn = frame;
    return before;
  }

  // A picture on screen since the last frame asks for a texture (a size, a tint) that none has
  // and that was not asked for last frame either: the look is in passing (a popup growing, an
  // item fading), not worth a texture of its own until it holds for a frame.
  bool InPassing(const PictureKey& key, bool drawnBefore) {
    if (pictures.count(key)) return false;
    long& missed = missedIn[key];
    const bool held = missed == frame - 1 || missed == frame;
    missed = frame;
    return drawnBefore && !held;
  }

  CachedTexture* PictureTexture(const Picture& p, const PictureKey& key) {
    auto it = pictures.find(key);
    if (it == pictures.end()) {
      ScalePicture(p, key.width, key.height, scratch);
      if (scratch.empty()) return nullptr;
      ++scaledMade;
      if (gpuEnlarges && key.width == p.width && key.height == p.height)
        BleedIntoTransparent(scratch, key.width, key.height);
      if (key.tint) ApplyTint(key.tint, scratch);
      SDL_Texture* tex = Upload(scratch.data(), key.width, key.height);
      if (!tex) return nullptr;
      // Opaque pixels drawn at full opacity cover what is under them: a plain copy, no blend
      // (the backdrop is a whole screen of them).
      if ((key.tint || !(key.modulation & kAlphaMod)) && AllOpaque(scratch))
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      it = pictures.emplace(key, CachedTexture{tex, key.width, key.height, frame}).first;
    }
    it->second.lastUsed = frame;
    return &it->second;
  }

  SDL_Texture* Upload(const std::uint32_t* pixels, int w, int h) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) {
      Log::Error(std::string("draw: cannot make a texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(tex, nullptr, pixels, w * int(sizeof(std::uint32_t)));
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Drawn at its own size, the filter changes no pixel; stretched, it smooths.
    if (gpuEnlarges) SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
  }

  void ResolveText(const DrawItem& item, const SDL_Rect& box) {
    if (item.text.empty() || item.fontSize <= 0) return;
    const int px =
        std::max(1, int(std::lround(item.fontSize * double(viewport.h) / logicalHeight)));
    // Laid out at the box's unscaled width, then drawn at the item's scale.
    const double scale = item.scale > 0 ? double(item.scale) : 1.0;
    // From the item's own width, so a stroke's shifted copies share the face's layout.
    const int wrap = int(std::lround(double(item.rect.w) * viewport.w / logicalWidth / scale));
    const std::uint8_t modulation = ModulationOf(item.tint);
    const std::uint32_t tint = TintBytes(item.tint);
    const bool bake =
        bakeTints && modulation != kPlain && TextTintHolds(item.text, px, wrap, item, tint);
    CachedText* c = TextTexture(item.text, px, wrap, item.align, modulation, bake ? tint : 0);
    if (!c) return;
    if (!bake) {
      c->lastTint = tint;
      c->lastTintIn = frame;
    }
    const CachedTexture* t = &c->texture;
    const int w = int(std::lround(t->width * scale)), h = int(std::lround(t->height * scale));
    if (w <= 0 || h <= 0) return;
    SDL_Rect to{box.x, box.y + (box.h - h) / 2, w, h};
    if (item.align == TextAlign::Center) to.x = box.x + (box.w - w) / 2;
    if (item.align == TextAlign::Right) to.x = box.x + box.w - w;
    AddTextureDraw(*t, SDL_Rect{0, 0, t->width, t->height}, to, bake ? Color{} : item.tint);
  }

  // A word breaks into pieces when wrapped ("+20" as "+2" over "0"): text without a space
  // shrinks to its box instead. Text with spaces wraps at them.
  int FittedPixelSize(const std::string& text, int px, int width) {
    if (width <= 0 || text.find_first_of(" \n") != std::string::npos) return px;
    TTF_Font* font = Font(px);
    if (!font) return px;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || w <= width) return px;
    return std::max(1, int(double(px) * width / w));
  }

  static bool SameLayout(const CachedText& c, std::string_view text, int px, int wrap,
                         TextAlign align, std::uint8_t modulation) {
    return c.pixelSize == px && c.wrapWidth == wrap && c.align == align &&
           c.modulation == modulation && c.text == text;
  }

  // As for pictures: a text first seen, or drawn in one tint for two frames running, gets a
  // copy with the tint in its pixels; a tint in passing (a caption fading) is modulated.
  bool TextTintHolds(std::string_view text, int px, int wrap, const DrawItem& item,
                     std::uint32_t tint) {
    const std::uint8_t modulation = ModulationOf(item.tint);
    bool drawnBefore = false;
    const CachedText* live = nullptr;
    for (const CachedText& c : texts) {
      if (!SameLayout(c, text, px, wrap, item.align, modulation)) continue;
      if (c.tint == tint) return true;
      drawnBefore = drawnBefore || c.texture.lastUsed >= frame - 1;
      if (c.tint == 0) live = &c;
    }
    return !drawnBefore || (live && live->lastTint == tint && live->lastTintIn == frame - 1);
  }

  CachedText* TextTexture(std::string_view text, int px, int wrap, TextAlign align,
                          std::uint8_t modulation, std::uint32_t tint) {
    for (CachedText& c : texts)
      if (c.tint == tint && SameLayout(c, text, px, wrap, align, modulation)) {
        c.texture.lastUsed = frame;
        return &c;
      }
    const std::string owned(text);
    TTF_Font* font = Font(OrphanFreePixelSize(owned, FittedPixelSize(owned, px, wrap), wrap));
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = RenderBalanced(font, owned, std::max(0, wrap));
    if (s && tint) s = TintSurface(s, tint);
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    texts.push_back(
        CachedText{owned, px, wrap, align, modulation, tint, CachedTexture{tex, w, h, frame}});
    return &texts.back();
  }

  // The rendered text, in 0xAARRGGBB pixels, times the tint.
  static SDL_Surface* TintSurface(SDL_Surface* s, std::uint32_t tint) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return nullptr;
    for (int y = 0; y < argb->h; ++y) {
      auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) +
                                                    std::ptrdiff_t(y) * argb->pitch);
      ApplyTint(tint, std::span<std::uint32_t>(line, std::size_t(argb->w)));
    }
    return argb;
  }

  // A caption whose last word would sit alone on a line, and which fits in one line less a
  // little smaller, is drawn that little smaller.
  int OrphanFreePixelSize(const std::string& text, int px, int wrap) {
    TTF_Font* font = wrap > 0 ? Font(px) : nullptr;
    if (!font) return px;
    const Wrapping full = Wrap(font, text, wrap);
    if (full.lines < 2 || !full.lastWordAlone) return px;
    for (int smaller = px - 1; smaller >= px * kSmallestOrphanShrink; --smaller) {
      TTF_Font* f = Font(smaller);
      if (f && Wrap(f, text, wrap).lines < full.lines) return smaller;
    }
    return px;
  }

  static SDL_Surface* RenderWrapped(TTF_Font* font, const std::string& text, int wrap) {
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          Uint32(wrap));
  }

  // Wrapped at the narrowest width that keeps the line count, so the lines come out even and
  // the last word never sits on a line of its own when the others could take it.
  static SDL_Surface* RenderBalanced(TTF_Font* font, const std::string& text, int wrap) {
    const int lines = wrap > 0 ? Wrap(font, text, wrap).lines : 1;
    if (lines < 2) return RenderWrapped(font, text, wrap);
    int lo = 1, hi = wrap;
    while (lo < hi) {
      const int mid = lo + (hi - lo) / 2;
      if (Wrap(font, text, mid).lines <= lines)
        hi = mid;
      else
        lo = mid + 1;
    }
    // A little slack, as the font's own wrapping may measure a line a pixel wider than we do.
    const int even = std::min(wrap, hi + std::max(2, TTF_FontHeight(font) / 8));
    SDL_Surface* balanced = RenderWrapped(font, text, even);
    if (balanced && balanced->h <= lines * TTF_FontLineSkip(font) + TTF_FontHeight(font) / 2)
      return balanced;
    if (balanced) SDL_FreeSurface(balanced);  // it wrapped once more after all: keep the plain
    return RenderWrapped(font, text, wrap);
  }

  struct Wrapping {
    int lines = 0;
    bool lastWordAlone = false;  // the last line holds one word, and others hold more
  };

  // The lines greedy wrapping at spaces (and at every newline) gives at `wrap` pixels.
  static Wrapping Wrap(TTF_Font* font, const std::string& text, int wrap) {
    auto width = [font](const std::string& s) {
      int w = 0, h = 0;
      return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0 ? w : 0;
    };
    Wrapping result;
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string paragraph = text.substr(start, end - start);
      std::string line;
      int wordsOnLine = 0;
      bool wrapped = false;
      std::size_t at = 0;
      ++result.lines;
      while (at < paragraph.size()) {
        std::size_t space = paragraph.find(' ', at);
        if (space == std::string::npos) space = paragraph.size();
        const std::string word = paragraph.substr(at, space - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && width(longer) > wrap) {
          ++result.lines;
          line = word;
          wordsOnLine = 1;
          wrapped = true;
        } else {
          line = longer;
          ++wordsOnLine;
        }
        at = space + 1;
      }
      result.lastWordAlone = wrapped && wordsOnLine == 1;
      start = end + 1;
    }
    return result;
  }

  TTF_Font* Font(int px) {
    for (CachedFont& f : fonts)
      if (f.pixelSize == px) {
        f.lastUsed = frame;
        return f.font;
      }
    if (!ttfReady || fontFailed) return nullptr;
    TTF_Font* font =
        ReadFont()
            ? TTF_OpenFontRW(SDL_RWFromConstMem(fontFile.data(), int(fontFile.size())), 1, px)
            : nullptr;
    if (!font) {
      // Once: a missing font is a setup fault, not something to repeat every frame.
      fontFailed = true;
      Log::Error("text: cannot open the font \"" + fontPath + "\": " + TTF_GetError());
      return nullptr;
    }
    fonts.push_back(CachedFont{px, font, frame});
    return font;
  }

  bool ReadFont() {
    if (!fontFile.empty()) return true;
    std::size_t size = 0;
    void* bytes = SDL_LoadFile(fontPath.c_str(), &size);
    if (!bytes) return false;
    const auto* begin = static_cast<const unsigned char*>(bytes);
    fontFile.assign(begin, begin + size);
    SDL_free(bytes);
    return !fontFile.empty();
  }

  void Sweep() {
    const long stale = frame - kKeepFrames;
    std::erase_if(drawnIn, [this](const auto& d) { return d.second < frame - 1; });
    std::erase_if(missedIn, [this](const auto& m) { return m.second < frame - 1; });
    for (auto it = pictures.begin(); it != pictures.end();) {
      if (it->second.lastUsed < stale) {
        FreeTexture(it->second);
        it = pictures.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(texts, [stale](CachedText& c) {
      if (c.texture.lastUsed >= stale) return false;
      FreeTexture(c.texture);
      return true;
    });
    std::erase_if(fonts, [stale](CachedFont& f) {
      if (f.lastUsed >= stale) return false;
      TTF_CloseFont(f.font);
      return true;
    });
  }
};

DrawListPainter::DrawListPainter(SDL_Renderer* renderer, std::string fontPath, int logicalWidth,
                                 int logicalHeight)
    : impl_(std::make_unique<Impl>(renderer, std::move(fontPath), logicalWidth, logicalHeight)) {}

DrawListPainter::~DrawListPainter() = default;

void DrawListPainter::Paint(const DrawList& list) {
  impl_->Paint(list);
}

void DrawListPainter::SetLogicalSize(int width, int height) {
  impl_->logicalWidth = width;
  impl_->logicalHeight = height;
}

PixelRect DrawListPainter::viewport() const {
  return impl_->viewport;
}

std::size_t DrawListPainter::CachedTextureCount() const {
  return impl_->pictures.size() + impl_->texts.size();
}

void DrawListPainter::StretchWhileResizing(bool on) {
  impl_->stretchWhileResizing = on;
}

void DrawListPainter::PaintChangesOnly(bool on) {
  impl_->changesOnly = on;
}

void DrawListPainter::TintInThePixels(bool on) {
  impl_->bakeTints = on;
}

void DrawListPainter::EnlargeOnTheGpu(bool on) {
  impl_->gpuEnlarges = on;
}

long DrawListPainter::RepaintedPixels() const {
  return impl_->repainted;
}

std::size_t DrawListPainter::ScaledPicturesMade() const {
  return impl_->scaledMade;
}

}  // namespace engine

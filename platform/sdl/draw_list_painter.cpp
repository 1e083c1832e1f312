// Draws pictures from textures made at their drawn size, fills as rectangles and texts from
// textures rendered once per string and size; entries unused for a while are let go.
#include "platform/sdl/draw_list_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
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
  CachedTexture texture;
};

struct CachedFont {
  int pixelSize = 0;
  TTF_Font* font = nullptr;
  long lastUsed = 0;
};

Uint8 Channel(float v) {
  return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void FreeTexture(CachedTexture& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  t.texture = nullptr;
}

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
  PixelRect viewport;
  long frame = 0;
  std::size_t scaledMade = 0;
  std::unordered_map<PictureKey, CachedTexture, PictureKeyHash> pictures;
  // For a window: a picture whose size changes from frame to frame (a popup popping open, an
  // item lifted) is stretched from its own pixels until its size holds for two frames, rather
  // than resampled into a new texture every frame.
  bool stretchWhileResizing = false;
  std::unordered_map<const Picture*, long> drawnIn;  // the last frame each picture was drawn
  std::unordered_map<PictureKey, long, PictureKeyHash> missedIn;  // a size not cached, when
  std::vector<CachedText> texts;
  std::vector<CachedFont> fonts;
  std::vector<std::uint32_t> scratch;

  Impl(SDL_Renderer* r, std::string path, int lw, int lh)
      : renderer(r), fontPath(std::move(path)), logicalWidth(lw), logicalHeight(lh) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Log::Error(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
  }

  ~Impl() {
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

    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect screen{viewport.x, viewport.y, viewport.w, viewport.h};
    SDL_SetRenderDrawColor(renderer, Channel(list.clear.r), Channel(list.clear.g),
                           Channel(list.clear.b), 255);
    SDL_RenderFillRect(renderer, &screen);
    SDL_RenderSetClipRect(renderer, &screen);

    // Whatever this frame shows that is still being made goes to the front of the workers'
    // queue first, so they make it while this thread makes (or waits for) the first of it.
    for (const DrawItem& item : list.items)
      if (item.picture && item.picture->Pending()) item.picture->Hurry();
    for (const DrawItem& item : list.items) DrawOne(item);
    if (frame % kSweepEvery == 0) Sweep();
  }

  void DrawOne(const DrawItem& item) {
    const SDL_Rect dst = ToPixels(item.rect);
    if (!Visible(dst)) return;
    switch (item.kind) {
      case DrawItem::Kind::Picture:
        if (item.picture && item.picture->width > 0 && item.picture->height > 0)
          DrawPicture(item, dst);
        else
          DrawFill(item, dst);  // no picture: the plain rectangle an image without a sprite is
        break;
      case DrawItem::Kind::Fill:
        DrawFill(item, dst);
        break;
      case DrawItem::Kind::Text:
        DrawText(item, dst);
        break;
    }
  }

  // The share of the width that horizontal fill leaves showing.
  static int FilledWidth(int width, float fill) {
    return int(std::lround(width * double(std::clamp(fill, 0.0f, 1.0f))));
  }

  void DrawFill(const DrawItem& item, SDL_Rect dst) {
    dst.w = FilledWidth(dst.w, item.fill);
    if (dst.w <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(item.tint.r), Channel(item.tint.g),
                           Channel(item.tint.b), Channel(item.tint.a));
    SDL_RenderFillRect(renderer, &dst);
  }

  void DrawPicture(const DrawItem& item, const SDL_Rect& dst) {
    const int shown = FilledWidth(dst.w, item.fill);
    if (shown <= 0) return;
    const Picture& p = *item.picture;
    p.EnsurePixels();  // a promised picture on screen before its worker got to it
    bool resample = dst.w <= kMaxScaledSide && dst.h <= kMaxScaledSide;
    if (resample && stretchWhileResizing && Resizing(p, dst.w, dst.h, ModulationOf(item.tint)))
      resample = false;
    const int tw = resample ? dst.w : p.width, th = resample ? dst.h : p.height;
    CachedTexture* t = PictureTexture(p, tw, th, ModulationOf(item.tint));
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, Channel(item.tint.r), Channel(item.tint.g),
                           Channel(item.tint.b));
    SDL_SetTextureAlphaMod(t->texture, Channel(item.tint.a));
    const SDL_Rect src{0, 0, resample ? shown : std::max(1, FilledWidth(p.width, item.fill)), th};
    const SDL_Rect to{dst.x, dst.y, shown, dst.h};
    SDL_RenderCopy(renderer, t->texture, &src, &to);
  }

  // The picture was drawn last frame, at another size than this one, which no texture has yet
  // and which was not asked for last frame either.
  bool Resizing(const Picture& p, int w, int h, std::uint8_t modulation) {
    const PictureKey key{&p, p.pixels.data(), p.version, w, h, modulation};
    long& drawn = drawnIn[&p];
    const bool drawnBefore = drawn == frame - 1 || drawn == frame;
    drawn = frame;
    if (pictures.count(key)) return false;
    long& missed = missedIn[key];
    const bool held = missed == frame - 1 || missed == frame;
    missed = frame;
    return drawnBefore && !held;
  }

  CachedTexture* PictureTexture(const Picture& p, int w, int h, std::uint8_t modulation) {
    const PictureKey key{&p, p.pixels.data(), p.version, w, h, modulation};
    auto it = pictures.find(key);
    if (it == pictures.end()) {
      ScalePicture(p, w, h, scratch);
      if (scratch.empty()) return nullptr;
      ++scaledMade;
      SDL_Texture* tex = Upload(scratch.data(), w, h);
      if (!tex) return nullptr;
      // Opaque pixels drawn at full opacity cover what is under them: a plain copy, no blend
      // (the backdrop is a whole screen of them).
      if (!(modulation & kAlphaMod) && AllOpaque(scratch))
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
      it = pictures.emplace(key, CachedTexture{tex, w, h, frame}).first;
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
    return tex;
  }

  void DrawText(const DrawItem& item, const SDL_Rect& box) {
    if (item.text.empty() || item.fontSize <= 0) return;
    const int px =
        std::max(1, int(std::lround(item.fontSize * double(viewport.h) / logicalHeight)));
    // Laid out at the box's unscaled width, then drawn at the item's scale.
    const double scale = item.scale > 0 ? double(item.scale) : 1.0;
    // From the item's own width, so a stroke's shifted copies share the face's layout.
    const int wrap = int(std::lround(double(item.rect.w) * viewport.w / logicalWidth / scale));
    CachedTexture* t = TextTexture(item.text, px, wrap, item.align, ModulationOf(item.tint));
    if (!t) return;
    SDL_SetTextureColorMod(t->texture, Channel(item.tint.r), Channel(item.tint.g),
                           Channel(item.tint.b));
    SDL_SetTextureAlphaMod(t->texture, Channel(item.tint.a));
    const int w = int(std::lround(t->width * scale)), h = int(std::lround(t->height * scale));
    if (w <= 0 || h <= 0) return;
    SDL_Rect to{box.x, box.y + (box.h - h) / 2, w, h};
    if (item.align == TextAlign::Center) to.x = box.x + (box.w - w) / 2;
    if (item.align == TextAlign::Right) to.x = box.x + box.w - w;
    SDL_RenderCopy(renderer, t->texture, nullptr, &to);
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

  CachedTexture* TextTexture(std::string_view text, int px, int wrap, TextAlign align,
                             std::uint8_t modulation) {
    for (CachedText& c : texts)
      if (c.pixelSize == px && c.wrapWidth == wrap && c.align == align &&
          c.modulation == modulation && c.text == text) {
        c.texture.lastUsed = frame;
        return &c.texture;
      }
    const std::string owned(text);
    TTF_Font* font = Font(OrphanFreePixelSize(owned, FittedPixelSize(owned, px, wrap), wrap));
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = RenderBalanced(font, owned, std::max(0, wrap));
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, s);
    const int w = s->w, h = s->h;
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    texts.push_back(
        CachedText{owned, px, wrap, align, modulation, CachedTexture{tex, w, h, frame}});
    return &texts.back().texture;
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
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), px);
    if (!font) {
      // Once: a missing font is a setup fault, not something to repeat every frame.
      fontFailed = true;
      Log::Error("text: cannot open the font \"" + fontPath + "\": " + TTF_GetError());
      return nullptr;
    }
    fonts.push_back(CachedFont{px, font, frame});
    return font;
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

std::size_t DrawListPainter::ScaledPicturesMade() const {
  return impl_->scaledMade;
}

}  // namespace engine

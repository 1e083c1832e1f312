// Paints a frame's draw list onto an SDL renderer (a window's or a software surface's), fitting
// the logical screen into a letterboxed viewport and caching what it uploads.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/present/draw_list.h"
#include "platform/sdl/font_path.h"

struct SDL_Renderer;

namespace engine {

// A rectangle of output pixels, origin top-left, y down (the renderer's own coordinates).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest rectangle of the logical screen's shape that fits the output, centred: the bars
// left over stay black.
PixelRect LetterboxViewport(int outputWidth, int outputHeight, int logicalWidth, int logicalHeight);

class DrawListPainter {
 public:
  // Borrows `renderer`, which must outlive the painter. A font that cannot be opened costs one
  // error line and the texts; pictures and fills still draw.
  DrawListPainter(SDL_Renderer* renderer, std::string fontPath = DefaultFontPath(),
                  int logicalWidth = 1080, int logicalHeight = 1920);
  ~DrawListPainter();
  DrawListPainter(const DrawListPainter&) = delete;
  DrawListPainter& operator=(const DrawListPainter&) = delete;

  // Clears the output, then draws every item in order inside the letterboxed viewport.
  void Paint(const DrawList& list);
  // The logical screen's size from the next Paint on (the screen changed shape).
  void SetLogicalSize(int width, int height);
  // The viewport of the last Paint, in output pixels.
  PixelRect viewport() const;

  // A picture whose drawn size changes every frame is stretched from its own pixels until the
  // size holds, instead of resampled anew each frame (a window's animations; a headless
  // screenshot keeps resampling every frame, so its pixels stay the same).
  void StretchWhileResizing(bool on);

  // The frame is kept in a texture between paints and only the parts whose draws changed are
  // painted again (a window drawn in software: most of a frame is the frame before). The
  // output's pixels are those a whole paint gives.
  void PaintChangesOnly(bool on);
  // A tinted picture whose tint holds is drawn from a copy with the tint in its pixels, not
  // modulated as it is drawn (in software a modulating blit costs several plain ones); its
  // pixels may differ from a modulated draw's by a rounding.
  void TintInThePixels(bool on);
  // A picture drawn larger than its pixels is uploaded as it is and stretched with the
  // renderer's linear filtering rather than resampled first (a window drawn by a GPU); its
  // pixels may differ from a resampled draw's by a rounding.
  void EnlargeOnTheGpu(bool on);
  // Output pixels the last Paint painted again: all of them, unless painting changes only.
  long RepaintedPixels() const;

  // Uploaded textures held for reuse (scaled pictures and rendered texts).
  std::size_t CachedTextureCount() const;
  // Scaled pictures made so far: a steady frame adds none.
  std::size_t ScaledPicturesMade() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// The headless drawing backend: paints the draw list with SDL's software renderer onto a
// surface in memory (no display needed) and saves it as a PNG file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/present/draw_list.h"
#include "platform/present/render_backend.h"
#include "platform/sdl/draw_list_painter.h"

struct SDL_Surface;

namespace engine {

class SurfaceRenderer : public RenderBackend {
 public:
  // `logicalHeight`: the height of the logical screen drawn on it (1080 wide); taller phones
  // have more than 1920.
  explicit SurfaceRenderer(int width = 540, int height = 960,
                           std::string fontPath = DefaultFontPath(), int logicalHeight = 1920);
  ~SurfaceRenderer() override;
  SurfaceRenderer(const SurfaceRenderer&) = delete;
  SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

  // False when the surface could not be made (the reason is logged); drawing then does nothing.
  bool ok() const { return painter_ != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Draw(const DrawList& list) override;
  // Writes the last drawn frame; a failure is logged with the path and the reason.
  bool SavePng(const std::string& path) const;

  // 0xAARRGGBB of one output pixel, origin top-left; 0 outside the surface.
  std::uint32_t PixelAt(int x, int y) const;
  // The pixel under a point of the logical screen (origin bottom-left, y up).
  std::uint32_t PixelAtScreen(Vec2 screen) const;

  const DrawListPainter& painter() const { return *painter_; }
  DrawListPainter& painter() { return *painter_; }

 private:
  int width_, height_, logicalHeight_;
  SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<DrawListPainter> painter_;
};

}  // namespace engine

// SDL's software renderer on an ARGB surface, read back and saved with SDL_image.
#include "platform/headless/surface_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "platform/log.h"

namespace engine {

SurfaceRenderer::SurfaceRenderer(int width, int height, std::string fontPath, int logicalHeight)
    : width_(width), height_(height), logicalHeight_(logicalHeight) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // One check covers both failures, since renderer_ stays null when there is no surface. Returning
  // here leaves painter_ null, which is what ok() and Draw() test.
  if (!renderer_) {
    Log::Error("headless draw: cannot make a " + std::to_string(width) + " x " +
               std::to_string(height) + " surface: " + SDL_GetError());
    return;
  }
  painter_ = std::make_unique<DrawListPainter>(renderer_, std::move(fontPath), 1080, logicalHeight);
}

SurfaceRenderer::~SurfaceRenderer() {
  painter_.reset();  // its textures belong to the renderer
  // The renderer draws into the surface, so it is destroyed before the surface is freed.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SurfaceRenderer::Draw(const DrawList& list) {
  if (!painter_) return;
  painter_->Paint(list);
  // SDL may queue draw commands until the present; after it the surface holds the frame that
  // SavePng() and PixelAt() read.
  SDL_RenderPresent(renderer_);
}

bool SurfaceRenderer::SavePng(const std::string& path) const {
  if (!surface_) {
    Log::Error("screenshot: nothing to save to \"" + path + "\": no surface");
    return false;
  }
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("screenshot: cannot save \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

std::uint32_t SurfaceRenderer::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // The pitch is in bytes and can exceed width * 4, so the row is found by bytes first.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

std::uint32_t SurfaceRenderer::PixelAtScreen(Vec2 screen) const {
  if (!painter_) return 0;
  const PixelRect v = painter_->viewport();
  const double sx = double(v.w) / 1080.0, sy = double(v.h) / double(logicalHeight_);
  const int x = int(std::floor(v.x + screen.x * sx));
  // Logical y runs up and surface rows run down, hence the flip. With a 540 x 960 viewport at the
  // origin and a logical height of 1920, {100, 100} reads pixel x 50, y (1920 - 100) * 0.5 = 910.
  const int y = int(std::floor(v.y + (double(logicalHeight_) - screen.y) * sy));
  return PixelAt(x, y);
}

}  // namespace engine

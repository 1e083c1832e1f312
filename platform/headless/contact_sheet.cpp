/*
 * Builds one picture from rows of image files in two passes: the first loads the files and finds
 * each row's height, the second scales the pictures onto a sheet sized from those heights. The
 * loaded surfaces are held between the passes and freed on every return.
 */
#include "platform/headless/contact_sheet.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/log.h"

namespace engine {
namespace {

constexpr int kGap = 12;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

bool SaveContactSheet(const std::vector<std::vector<std::string>>& rows, int tileWidth,
                      const std::string& path) {
  std::vector<std::vector<Surface>> loaded(rows.size());
  std::vector<int> rowHeights(rows.size(), 0);
  std::size_t columns = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    columns = std::max(columns, rows[r].size());
    for (const std::string& file : rows[r]) {
      Surface s(std::filesystem::exists(file) ? IMG_Load(file.c_str()) : nullptr);
      // The tallest tile sets the row's height: a 540 x 960 picture at tileWidth 270 needs 960 *
      // 270 / 540 = 480.
      if (s) rowHeights[r] = std::max(rowHeights[r], s->h * tileWidth / std::max(1, s->w));
      // A file that did not load is kept as null, so the pictures after it stay in their columns.
      loaded[r].push_back(std::move(s));
    }
  }
  int height = kGap;
  for (int h : rowHeights) height += h + kGap;
  // Three columns of 270 make 12 + 3 * 282 = 858.
  const int width = kGap + int(columns) * (tileWidth + kGap);
  Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!sheet) {
    Log::Error("contact sheet: cannot make a " + std::to_string(width) + " x " +
               std::to_string(height) + " picture: " + SDL_GetError());
    return false;
  }
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGB(sheet->format, 24, 24, 28));
  int y = kGap;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < loaded[r].size(); ++c) {
      SDL_Surface* s = loaded[r][c].get();
      if (!s) continue;
      SDL_Rect to{kGap + int(c) * (tileWidth + kGap), y, tileWidth, s->h * tileWidth / s->w};
      // Copies alpha as it is instead of blending with the ground.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(s, nullptr, sheet.get(), &to);
    }
    y += rowHeights[r] + kGap;
  }
  if (IMG_SavePNG(sheet.get(), path.c_str()) != 0) {
    Log::Error("contact sheet: cannot save \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine

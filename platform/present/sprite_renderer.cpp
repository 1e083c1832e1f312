// Sprites: sorting layers by name and the size that follows the picture.
#include "platform/present/sprite_renderer.h"

#include <array>
#include <string>

#include "platform/log.h"
#include "platform/object.h"

namespace engine {
namespace {
// Layer names become draw ranks through their place in this table, and a sprite's size is refitted
// when its picture pointer changes. "Default" must stay first, because an unknown name falls back
// to rank 0.
constexpr std::array<std::string_view, 5> kLayers = {"Default", "BackLayer", "FrontLayer",
                                                     "Draging", kOverInterfaceSortingLayer};
}

int SortingLayerIndex(std::string_view name) {
  for (std::size_t i = 0; i < kLayers.size(); ++i)
    if (kLayers[i] == name) return int(i);
  return -1;
}

void SpriteRenderer::SetSortingLayerName(std::string_view name) {
  const int index = SortingLayerIndex(name);
  if (index < 0) {
    Log::Error("SpriteRenderer: no sorting layer named \"" + std::string(name) +
               "\"; drawing on \"Default\"");
  }
  layerName_ = name;
  layerIndex_ = index < 0 ? 0 : index;
}

void SpriteRenderer::SyncSizeToSprite() {
  const Picture* now = sprite.get();
  if (now == sizedFor_) return;
  sizedFor_ = now;
  // A size that differs from the last automatic one counts as set by hand, which ends refitting
  // for good. Otherwise 200x100 pixels at 100 per unit become 2 by 1.
  if (!(size == autoSize_)) sizeByHand_ = true;
  if (!now || sizeByHand_) return;
  const float ppu = now->pixelsPerUnit > 0 ? now->pixelsPerUnit : 100;
  size = {float(now->width) / ppu, float(now->height) / ppu};
  autoSize_ = size;
}

}  // namespace engine

// The board's pictures: the rack a level's goods stand on, slot markers, the selection glow and the
// backdrop behind everything.
#pragma once

#include "content/art/canvas.h"
#include "platform/present/picture.h"

namespace art {

// The rack's back wall behind the back row, top and bottom of its gradient.
inline const Rgba kBackWallTop = Hex(0xFFF6E4), kBackWallBottom = Hex(0xF4E4C8);
// The share of the backdrop's height, from the bottom, that is shop floor.
inline constexpr float kFloorShare = 0.2f;

// A shelf sized for three slots: a darker back-row recess above a lit front shelf with a lip.
engine::PictureRef Rack(int widthPx, int heightPx, float pixelsPerUnit);
// A soft oval shadow, for under racks and goods.
engine::PictureRef Shadow(int widthPx, int heightPx, float pixelsPerUnit);
// A bright ring: the free slot a held goods item would drop into.
engine::PictureRef SnapLight(int sizePx, float pixelsPerUnit);
// A faint spot showing where a goods item can stand.
engine::PictureRef SlotMarker(int sizePx, float pixelsPerUnit);
// A soft ring drawn behind the selected goods item.
engine::PictureRef SelectedGlow(int sizePx, float pixelsPerUnit);
// The full-screen backdrop: the shop's papered wall, a dado rail and a wooden floor below.
engine::PictureRef Background(int widthPx, int heightPx, float pixelsPerUnit);

}  // namespace art

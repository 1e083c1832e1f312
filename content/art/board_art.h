// The board's pictures: the rack a level's goods stand on, slot markers, the selection glow and the
// backdrop behind everything.
#pragma once

#include "platform/present/picture.h"

namespace art {

// A shelf sized for three slots: a darker back-row recess above a lit front shelf with a lip.
engine::PictureRef Rack(int widthPx, int heightPx, float pixelsPerUnit);
// A faint spot showing where a goods item can stand.
engine::PictureRef SlotMarker(int sizePx, float pixelsPerUnit);
// A soft ring drawn behind the selected goods item.
engine::PictureRef SelectedGlow(int sizePx, float pixelsPerUnit);
// The full-screen backdrop: a soft vertical gradient with a faint pattern of dots.
engine::PictureRef Background(int widthPx, int heightPx, float pixelsPerUnit);

}  // namespace art

// Pictures of the in-level effects: the padlock on a locked booster, the hand that shows the
// first drag, the praise ribbon of a win, and the frost of a freeze.
#pragma once

#include "platform/present/picture.h"

namespace art {

engine::PictureRef PadlockIcon(int sizePx, float pixelsPerUnit);
// A pointing hand, its fingertip at the top centre of the picture.
engine::PictureRef HandIcon(int sizePx, float pixelsPerUnit);
// A red ribbon with folded ends, its middle left plain for a caption.
engine::PictureRef Ribbon(int widthPx, int heightPx, float pixelsPerUnit);
// Frost creeping in from the edges of a box: clear in the middle, icy white at the rim.
engine::PictureRef FrostRim(int widthPx, int heightPx, float pixelsPerUnit);

}  // namespace art

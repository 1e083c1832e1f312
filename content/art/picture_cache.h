// Shares one picture per set of drawing arguments, so repeated requests cost nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/present/picture.h"

namespace engine {
class WorkerPool;
}

namespace art {

// Returns the picture stored under `key`, drawing it with `make` the first time.
engine::PictureRef Cached(const std::string& key, const std::function<engine::PictureRef()>& make);

// The size a picture will have, known before it is drawn.
struct PictureSize {
  int width, height;
  float pixelsPerUnit;
};
// The same for a picture whose size is known beforehand. With a pool set (BakeOn), the first
// request returns at once a promise of that size and the pool draws it; whatever needs the
// pixels before the pool gets there draws it right then. `make` runs later, on another thread:
// it must own what it uses.
engine::PictureRef Cached(const std::string& key, PictureSize size,
                          std::function<engine::PictureRef()> make);
// Where pictures are drawn from now on: on `pool`, or (nullptr, the default) at once, on the
// caller's thread. The pool must outlive every request made while it is set.
void BakeOn(engine::WorkerPool* pool);
// From now on a picture of known size is only promised, whatever the pool: it is drawn when
// something first needs its pixels (a run that shows nothing never draws it). False goes back.
void MakeWhenNeeded(bool whenNeeded);
// The key part for a size and world scale, so that only equal arguments share a picture.
std::string SizeKey(int widthPx, int heightPx, float pixelsPerUnit);
// Sizes outside 1..4096 pixels are clamped: a zero or runaway size must not crash or eat memory.
int ClampSize(int px);

void ClearPictureCache();
std::size_t CachedPictureCount();

}  // namespace art

// Shares one picture per set of drawing arguments, so repeated requests cost nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/present/picture.h"

namespace art {

// Returns the picture stored under `key`, drawing it with `make` the first time.
engine::PictureRef Cached(const std::string& key, const std::function<engine::PictureRef()>& make);
// The key part for a size and world scale, so that only equal arguments share a picture.
std::string SizeKey(int widthPx, int heightPx, float pixelsPerUnit);
// Sizes outside 1..4096 pixels are clamped: a zero or runaway size must not crash or eat memory.
int ClampSize(int px);

void ClearPictureCache();
std::size_t CachedPictureCount();

}  // namespace art

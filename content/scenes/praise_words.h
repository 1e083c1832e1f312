// The praise words shown at a cleared rack ("NICE!", "GREAT!"), drawn in code as chunky
// cartoon letters.
#pragma once

#include <span>
#include <string_view>

#include "platform/present/picture.h"

namespace content {

// The words, in the order PraiseWord takes them.
std::span<const std::string_view> PraiseWordTexts();
// One word `heightPx` pixels tall, as wide as its letters need; its sprite is
// `heightPx / pixelsPerUnit` world units tall.
engine::PictureRef PraiseWord(int index, int heightPx, float pixelsPerUnit);

}  // namespace content

// The game's sound effects, generated in code: short, soft and bright.
#pragma once

#include "platform/present/audio_clip.h"

namespace sound {

// A soft click-pop when a goods item is picked up.
engine::AudioClipRef Pick();
// A wooden knock when an item lands in a slot.
engine::AudioClipRef Drop();
// A bright rising chime when a rack's triple clears.
engine::AudioClipRef Clear();
// A little fanfare for a won level.
engine::AudioClipRef Win();
// A light tick for interface buttons.
engine::AudioClipRef Button();
// The two-note ding of a coin.
engine::AudioClipRef Coin();
// A rounder, lower two-step click for the second kind of button (more games).
engine::AudioClipRef Button2();
// A popup opening: a soft upward swoop ending in a pop.
engine::AudioClipRef PopupOpen();
// A popup closing: the same swoop falling away.
engine::AudioClipRef PopupClose();

}  // namespace sound

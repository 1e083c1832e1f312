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
// The clear chime `step` whole tones higher ("Clear+1" ...), for clears in quick succession;
// 0 is Clear itself, and steps past kClearSteps stay there.
inline constexpr int kClearSteps = 4;
engine::AudioClipRef ClearRaised(int step);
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
// The in-level boosters: freezing the countdown, reshuffling the goods, finding a match.
engine::AudioClipRef Freeze();
engine::AudioClipRef Shuffle();
engine::AudioClipRef FindMatch();
// A soft tick for each of the countdown's last ten seconds.
engine::AudioClipRef Tick();

}  // namespace sound

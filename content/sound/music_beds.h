// The two music loops: a few bars each, ending on the beat so they repeat without a seam.
#pragma once

#include "platform/present/audio_clip.h"

namespace sound {

// A calm loop for the menus: pad chords and a slow plucked melody.
engine::AudioClipRef MenuMusic();
// A light, bouncy loop under play: marimba arpeggios, a walking bass and a soft shaker.
engine::AudioClipRef GameplayMusic();

}  // namespace sound

// The two music beds, a minute or more each in four eight-bar sections, ending on the beat so
// they repeat without a seam.
#pragma once

#include "platform/present/audio_clip.h"

namespace sound {

// A calm bed for the menus: pad chords and a slow plucked tune, a lift with bells, a bridge.
engine::AudioClipRef MenuMusic();
// A light, bouncy bed under play: marimba arpeggios, a walking bass and a soft shaker, with a
// bell tune over off-beat stabs in its second and fourth sections.
engine::AudioClipRef GameplayMusic();

}  // namespace sound

// Shares one generated clip per name, so every source that plays a sound plays the same samples.
#pragma once

#include <functional>
#include <string>

#include "platform/present/audio_clip.h"

namespace sound {

engine::AudioClipRef Cached(const std::string& name,
                            const std::function<engine::AudioClip()>& make);
void ClearClipCache();

}  // namespace sound

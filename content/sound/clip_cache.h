// Shares one generated clip per name, so every source that plays a sound plays the same samples.
#pragma once

#include <functional>
#include <string>

#include "platform/present/audio_clip.h"

namespace engine {
class WorkerPool;
}

namespace sound {

// The clip under `name`, made by `make` the first time. With a pool set (BakeOn) the first
// request returns a promise at once and the pool makes it; a source that plays it sooner makes
// it then. `make` may run on another thread: it must own what it uses.
engine::AudioClipRef Cached(const std::string& name, std::function<engine::AudioClip()> make);
// Where clips are made from now on: on `pool`, or (nullptr, the default) at once.
void BakeOn(engine::WorkerPool* pool);
void ClearClipCache();

}  // namespace sound

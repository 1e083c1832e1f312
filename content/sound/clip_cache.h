// Shares one generated clip per name, so every source that plays a sound plays the same samples.
#pragma once

#include <functional>
#include <string>

#include "platform/present/audio_clip.h"

namespace engine {
class WorkerPool;
}

namespace sound {

// The clip under `name`, made by `make` the first time, holding exactly `shape`. With a pool
// set (BakeOn) the first request returns a promise at once, of that shape, and the pool makes
// it; until then it plays silently for its length. `make` may run on another thread: it must
// own what it uses.
engine::AudioClipRef Cached(const std::string& name, engine::ClipShape shape,
                            std::function<engine::AudioClip()> make);
// The same for a clip too long to make in passing (a music bed): without a pool its samples
// are made only when something needs them (a test that renders or reads them), so tests and
// tools that never listen never pay for them.
engine::AudioClipRef CachedWhenNeeded(const std::string& name, engine::ClipShape shape,
                                      std::function<engine::AudioClip()> make);
// Where clips are made from now on: on `pool`, or (nullptr, the default) at once.
void BakeOn(engine::WorkerPool* pool);
// From now on every clip is only promised, whatever the pool: made when something first needs
// its samples (a run that plays nothing never makes it). False goes back.
void MakeWhenNeeded(bool whenNeeded);
void ClearClipCache();

}  // namespace sound

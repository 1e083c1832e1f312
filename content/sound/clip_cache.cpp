// The clip cache: generated on first use, in the store every made-once thing shares.
#include "content/sound/clip_cache.h"

#include <memory>

#include "platform/made_once_store.h"
#include "platform/worker_pool.h"

namespace sound {
namespace {

engine::MadeOnceStore<engine::AudioClipRef>& TheStore() {
  static engine::MadeOnceStore<engine::AudioClipRef> store;
  return store;
}

enum class Making { AtOnce, WhenNeeded };

engine::AudioClipRef Make(const std::string& name, engine::ClipShape shape,
                          std::function<engine::AudioClip()> make, Making making) {
  const auto found = TheStore().Find(name);
  if (found.ref) return found.ref;
  engine::WorkerPool* pool = found.pool;
  engine::AudioClipRef made;
  if (found.whenNeeded) {
    making = Making::WhenNeeded;
    pool = nullptr;
  }
  if (pool || making == Making::WhenNeeded) {
    made = engine::PromiseClip(name, shape, std::move(make));
  } else {
    // Made at once, to the same shape, so a clip is the same with or without a pool.
    engine::AudioClip now = make();
    engine::FitToShape(now, shape);
    made = std::make_shared<const engine::AudioClip>(std::move(now));
  }
  auto [kept, added] = TheStore().Keep(name, made);
  if (!added) return kept;  // another thread made it first
  if (pool) pool->SubmitLater([made] { made->EnsureSamples(); });
  return made;
}

}  // namespace

engine::AudioClipRef Cached(const std::string& name, engine::ClipShape shape,
                            std::function<engine::AudioClip()> make) {
  return Make(name, shape, std::move(make), Making::AtOnce);
}

engine::AudioClipRef CachedWhenNeeded(const std::string& name, engine::ClipShape shape,
                                      std::function<engine::AudioClip()> make) {
  return Make(name, shape, std::move(make), Making::WhenNeeded);
}

void BakeOn(engine::WorkerPool* pool) {
  TheStore().SetPool(pool);
}

void MakeWhenNeeded(bool whenNeeded) {
  TheStore().SetWhenNeeded(whenNeeded);
}

void ClearClipCache() {
  TheStore().Clear();
}

}  // namespace sound

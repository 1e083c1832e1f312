// The clip cache: generated on first use, behind a lock so a loading thread may ask too.
#include "content/sound/clip_cache.h"

#include <map>
#include <memory>
#include <mutex>

#include "platform/worker_pool.h"

namespace sound {
namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, engine::AudioClipRef> clips;
  engine::WorkerPool* pool = nullptr;
};

Store& TheStore() {
  static Store store;
  return store;
}

enum class Making { AtOnce, WhenNeeded };

engine::AudioClipRef Make(const std::string& name, engine::ClipShape shape,
                          std::function<engine::AudioClip()> make, Making making) {
  Store& store = TheStore();
  engine::WorkerPool* pool = nullptr;
  {
    std::lock_guard lock(store.mutex);
    if (auto it = store.clips.find(name); it != store.clips.end()) return it->second;
    pool = store.pool;
  }
  engine::AudioClipRef made;
  if (pool || making == Making::WhenNeeded) {
    made = engine::PromiseClip(name, shape, std::move(make));
  } else {
    // Made at once, to the same shape, so a clip is the same with or without a pool.
    engine::AudioClip now = make();
    engine::FitToShape(now, shape);
    made = std::make_shared<const engine::AudioClip>(std::move(now));
  }
  {
    std::lock_guard lock(store.mutex);
    auto [it, added] = store.clips.emplace(name, made);
    if (!added) return it->second;  // another thread made it first
  }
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
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.pool = pool;
}

void ClearClipCache() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.clips.clear();
}

}  // namespace sound

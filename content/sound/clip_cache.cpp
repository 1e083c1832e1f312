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

}  // namespace

engine::AudioClipRef Cached(const std::string& name, std::function<engine::AudioClip()> make) {
  Store& store = TheStore();
  engine::WorkerPool* pool = nullptr;
  {
    std::lock_guard lock(store.mutex);
    if (auto it = store.clips.find(name); it != store.clips.end()) return it->second;
    pool = store.pool;
  }
  engine::AudioClipRef made = pool ? engine::PromiseClip(name, std::move(make))
                                   : std::make_shared<const engine::AudioClip>(make());
  {
    std::lock_guard lock(store.mutex);
    auto [it, added] = store.clips.emplace(name, made);
    if (!added) return it->second;  // another thread made it first
  }
  if (pool) pool->SubmitLater([made] { made->EnsureSamples(); });
  return made;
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

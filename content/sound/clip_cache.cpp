// The clip cache: generated on first use, behind a lock so a loading thread may ask too.
#include "content/sound/clip_cache.h"

#include <map>
#include <memory>
#include <mutex>

namespace sound {
namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, engine::AudioClipRef> clips;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

engine::AudioClipRef Cached(const std::string& name,
                            const std::function<engine::AudioClip()>& make) {
  Store& store = TheStore();
  {
    std::lock_guard lock(store.mutex);
    if (auto it = store.clips.find(name); it != store.clips.end()) return it->second;
  }
  auto made = std::make_shared<const engine::AudioClip>(make());
  std::lock_guard lock(store.mutex);
  return store.clips.emplace(name, std::move(made)).first->second;
}

void ClearClipCache() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.clips.clear();
}

}  // namespace sound

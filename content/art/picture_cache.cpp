// The picture cache: drawn once per argument set; a lock keeps loading threads safe.
#include "content/art/picture_cache.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/worker_pool.h"

namespace art {
namespace {

struct Store {
  std::mutex mutex;
  std::map<std::string, engine::PictureRef> pictures;
  engine::WorkerPool* pool = nullptr;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

engine::PictureRef Cached(const std::string& key, const std::function<engine::PictureRef()>& make) {
  Store& store = TheStore();
  {
    std::lock_guard lock(store.mutex);
    if (auto it = store.pictures.find(key); it != store.pictures.end()) return it->second;
  }
  // Drawn outside the lock: a big picture must not hold up requests for small ones.
  engine::PictureRef made = make();
  std::lock_guard lock(store.mutex);
  return store.pictures.emplace(key, std::move(made)).first->second;
}

engine::PictureRef Cached(const std::string& key, PictureSize size,
                          std::function<engine::PictureRef()> make) {
  Store& store = TheStore();
  engine::WorkerPool* pool = nullptr;
  {
    std::lock_guard lock(store.mutex);
    if (auto it = store.pictures.find(key); it != store.pictures.end()) return it->second;
    pool = store.pool;
  }
  if (!pool) return Cached(key, make);
  engine::PictureRef promise =
      engine::PromisePicture(key, size.width, size.height, size.pixelsPerUnit, std::move(make));
  {
    std::lock_guard lock(store.mutex);
    auto [it, added] = store.pictures.emplace(key, promise);
    if (!added) return it->second;  // another thread promised it first
  }
  promise->BakeOn(*pool);
  return promise;
}

void BakeOn(engine::WorkerPool* pool) {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.pool = pool;
}

std::string SizeKey(int widthPx, int heightPx, float pixelsPerUnit) {
  char text[64];
  std::snprintf(text, sizeof text, "%dx%d@%.6g", widthPx, heightPx, double(pixelsPerUnit));
  return text;
}

int ClampSize(int px) {
  return std::clamp(px, 1, 4096);
}

void ClearPictureCache() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.pictures.clear();
}

std::size_t CachedPictureCount() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  return store.pictures.size();
}

}  // namespace art

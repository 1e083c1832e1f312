// The picture cache: drawn once per argument set, in the store every made-once thing shares.
#include "content/art/picture_cache.h"

#include <algorithm>
#include <cstdio>

#include "platform/made_once_store.h"
#include "platform/worker_pool.h"

namespace art {
namespace {

engine::MadeOnceStore<engine::PictureRef>& TheStore() {
  static engine::MadeOnceStore<engine::PictureRef> store;
  return store;
}

}  // namespace

engine::PictureRef Cached(const std::string& key, const std::function<engine::PictureRef()>& make) {
  if (auto found = TheStore().Find(key); found.ref) return found.ref;
  return TheStore().Keep(key, make()).first;
}

engine::PictureRef Cached(const std::string& key, PictureSize size,
                          std::function<engine::PictureRef()> make) {
  const auto found = TheStore().Find(key);
  if (found.ref) return found.ref;
  if (!found.pool && !found.whenNeeded) return Cached(key, make);
  auto [kept, promised] = TheStore().Keep(
      key,
      engine::PromisePicture(key, size.width, size.height, size.pixelsPerUnit, std::move(make)));
  if (promised && found.pool && !found.whenNeeded) kept->BakeOn(*found.pool);
  return kept;
}

void BakeOn(engine::WorkerPool* pool) {
  TheStore().SetPool(pool);
}

void MakeWhenNeeded(bool whenNeeded) {
  TheStore().SetWhenNeeded(whenNeeded);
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
  TheStore().Clear();
}

std::size_t CachedPictureCount() {
  return TheStore().Count();
}

}  // namespace art

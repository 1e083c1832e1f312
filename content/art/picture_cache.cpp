// The picture cache: drawn once per argument set, in the store every made-once thing shares.
#include "content/art/picture_cache.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "content/art/canvas.h"

#include "platform/made_once_store.h"
#include "platform/worker_pool.h"

namespace art {
namespace {

engine::MadeOnceStore<engine::PictureRef>& TheStore() {
  static engine::MadeOnceStore<engine::PictureRef> store;
  return store;
}

// Pictures at least this big are painted in pieces of rows on several workers at once: the
// first frame of a board waits on its biggest picture (a rack, the backdrop), not the sum.
constexpr long kPiecesFrom = 96 * 1024;
constexpr int kMostPieces = 4;
constexpr int kFewestRowsAPiece = 32;

// A picture drawn while this thread paints a piece of another (one picture drawn from others)
// is drawn whole.
engine::PictureRef MakeWhole(const std::function<engine::PictureRef()>& make) {
  PaintingRows all(0, std::numeric_limits<int>::max());
  return make();
}

// One picture painted as pieces of rows: every thread that takes part claims the pieces still
// unclaimed, so the one that waits for the whole never waits on a piece nobody has started.
struct Pieces {
  std::function<engine::PictureRef()> make;
  int height = 0, count = 0;
  std::vector<engine::PictureRef> made;
  std::unique_ptr<std::atomic<bool>[]> claimed;
  std::mutex mutex;
  std::condition_variable done;
  int finished = 0;

  int First(int i) const { return int(long(height) * i / count); }

  void RunUnclaimed() {
    for (int i = 0; i < count; ++i)
      if (!claimed[std::size_t(i)].exchange(true)) Run(i);
  }

  void Run(int i) {
    engine::PictureRef piece;
    {
      PaintingRows rows(First(i), First(i + 1));
      piece = make();
    }
    std::lock_guard lock(mutex);
    made[std::size_t(i)] = std::move(piece);
    ++finished;
    done.notify_all();
  }

  // The pieces' rows, each from the piece that painted it.
  engine::PictureRef Whole() {
    if (!made[0]) return made[0];
    auto whole = std::make_shared<engine::Picture>(*made[0]);
    for (int i = 1; i < count; ++i) {
      const engine::PictureRef& piece = made[std::size_t(i)];
      if (!piece || piece->pixels.size() != whole->pixels.size()) return MakeWhole(make);
      const std::size_t from = std::size_t(First(i)) * std::size_t(whole->width);
      const std::size_t to = std::size_t(First(i + 1)) * std::size_t(whole->width);
      std::copy(piece->pixels.begin() + std::ptrdiff_t(from),
                piece->pixels.begin() + std::ptrdiff_t(to),
                whole->pixels.begin() + std::ptrdiff_t(from));
    }
    return whole;
  }
};

std::function<engine::PictureRef()> InPieces(std::function<engine::PictureRef()> make,
                                             PictureSize size, engine::WorkerPool& pool) {
  const int count =
      std::min({kMostPieces, pool.threadCount() + 1, std::max(1, size.height / kFewestRowsAPiece)});
  if (count < 2 || long(size.width) * size.height < kPiecesFrom)
    return [make = std::move(make)] { return MakeWhole(make); };
  return [make = std::move(make), count, height = size.height, handle = pool.Handle()] {
    auto pieces = std::make_shared<Pieces>();
    pieces->make = make;
    pieces->height = height;
    pieces->count = count;
    pieces->made.resize(std::size_t(count));
    pieces->claimed = std::make_unique<std::atomic<bool>[]>(std::size_t(count));
    if (const auto pool = handle.lock())
      for (int i = 1; i < count; ++i) (*pool)->SubmitFirst([pieces] { pieces->RunUnclaimed(); });
    pieces->RunUnclaimed();
    std::unique_lock lock(pieces->mutex);
    pieces->done.wait(lock, [&] { return pieces->finished == count; });
    return pieces->Whole();
  };
}

}  // namespace

engine::PictureRef Cached(const std::string& key, const std::function<engine::PictureRef()>& make) {
  if (auto found = TheStore().Find(key); found.ref) return found.ref;
  return TheStore().Keep(key, MakeWhole(make)).first;
}

engine::PictureRef Cached(const std::string& key, PictureSize size,
                          std::function<engine::PictureRef()> make) {
  const auto found = TheStore().Find(key);
  if (found.ref) return found.ref;
  if (!found.pool && !found.whenNeeded) return Cached(key, make);
  if (found.pool && !found.whenNeeded)
    make = InPieces(std::move(make), size, *found.pool);
  else
    make = [make = std::move(make)] { return MakeWhole(make); };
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

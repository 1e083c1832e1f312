// Promised pictures: the drawing runs once, whoever needs the pixels first.
#include "platform/present/picture.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/worker_pool.h"

namespace engine {

struct PictureBake {
  std::once_flag once;
  std::function<PictureRef()> draw;
  std::atomic<bool> made{false};
  // Set by BakeOn; the picture is kept alive by the jobs, not by its bake.
  std::mutex poolMutex;
  std::weak_ptr<WorkerPool* const> pool;
  std::weak_ptr<const Picture> self;
  std::atomic<bool> hurried{false};
};

namespace {

// The made picture's pixels, cut or padded to the promised size.
void Adopt(Picture& to, const PictureRef& madeRef) {
  const Picture& made = *madeRef;
  if (made.width == to.width && made.height == to.height) {
    // A drawing nobody else holds gives its pixels up rather than being copied.
    if (madeRef.use_count() == 1)
      to.pixels = std::move(const_cast<Picture&>(made).pixels);
    else
      to.pixels = made.pixels;
    return;
  }
  to.pixels.assign(std::size_t(to.width) * std::size_t(to.height), 0u);
  const int w = std::min(to.width, made.width), h = std::min(to.height, made.height);
  for (int y = 0; y < h; ++y)
    std::copy_n(made.pixels.begin() + std::ptrdiff_t(y) * made.width, w,
                to.pixels.begin() + std::ptrdiff_t(y) * to.width);
}

}  // namespace

void Picture::EnsurePixels() const {
  PictureBake* b = bake.get();
  if (!b || b->made.load(std::memory_order_acquire)) return;
  std::call_once(b->once, [this, b] {
    // Made only through PromisePicture, as a non-const picture: filling it in is allowed.
    Picture& self = const_cast<Picture&>(*this);
    if (const PictureRef made = b->draw()) Adopt(self, made);
    if (self.pixels.size() != std::size_t(width) * std::size_t(height))
      self.pixels.assign(std::size_t(width) * std::size_t(height), 0u);
    ++self.version;
    b->draw = nullptr;  // let go of what the drawing held
    b->made.store(true, std::memory_order_release);
  });
}

bool Picture::Pending() const {
  return bake && !bake->made.load(std::memory_order_acquire);
}

void Picture::BakeOn(WorkerPool& pool) const {
  if (!Pending()) return;
  {
    std::lock_guard lock(bake->poolMutex);
    bake->pool = pool.Handle();
  }
  pool.Submit([picture = bake->self.lock()] {
    if (picture) picture->EnsurePixels();
  });
}

void Picture::Hurry() const {
  if (!Pending() || bake->hurried.load(std::memory_order_relaxed)) return;
  std::shared_ptr<WorkerPool* const> pool;
  {
    std::lock_guard lock(bake->poolMutex);
    pool = bake->pool.lock();
  }
  if (!pool || bake->hurried.exchange(true)) return;
  (*pool)->SubmitFirst([picture = bake->self.lock()] {
    if (picture) picture->EnsurePixels();
  });
}

PictureRef PromisePicture(std::string name, int width, int height, float pixelsPerUnit,
                          std::function<PictureRef()> draw) {
  auto p = std::make_shared<Picture>();
  p->name = std::move(name);
  p->width = std::max(0, width);
  p->height = std::max(0, height);
  p->pixelsPerUnit = pixelsPerUnit;
  p->bake = std::make_shared<PictureBake>();
  p->bake->draw = std::move(draw);
  p->bake->self = p;
  return p;
}

}  // namespace engine

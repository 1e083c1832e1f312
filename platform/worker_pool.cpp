#include "platform/worker_pool.h"

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
// In a browser each thread is a web worker the page starts, which loads the whole code as the
// game starts: each one more costs a phone's start-up some 10 ms, and a phone has about four
// fast cores.
constexpr int kMostThreads = 4;
#else
constexpr int kMostThreads = 8;
#endif
}  // namespace

WorkerPool::WorkerPool(int threads) {
  if (threads <= 0)
    threads = std::clamp(int(std::thread::hardware_concurrency()) - 1, 1, kMostThreads);
#if defined(__GLIBC__)
  // Each worker paints megabyte canvases; in a malloc arena of its own per thread the freed
  // ones stay resident, so the peak memory grew with the cores. Two arenas are plenty for
  // painters that spend their time on pixels, not in malloc.
  mallopt(M_ARENA_MAX, 2);
#endif
  threads_.reserve(std::size_t(threads));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
    later_.clear();
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::SubmitFirst(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_front(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::SubmitLater(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    later_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::Drain() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && later_.empty() && running_ == 0; });
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || !later_.empty(); });
    if (stopping_) return;
    auto& queue = jobs_.empty() ? later_ : jobs_;
    std::function<void()> job = std::move(queue.front());
    queue.pop_front();
    ++running_;
    lock.unlock();
    job();
    job = nullptr;
    lock.lock();
    --running_;
    if (jobs_.empty() && later_.empty() && running_ == 0) idle_.notify_all();
  }
}

}  // namespace engine

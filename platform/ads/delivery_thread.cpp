#include "platform/ads/delivery_thread.h"

namespace engine::ads {

DeliveryThread::DeliveryThread() : thread_([this] { Loop(); }) {
  queued_.reserve(32);
  batch_.reserve(32);
}

DeliveryThread::~DeliveryThread() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DeliveryThread::Flush() {
  if (queued_.empty()) return;
  std::unique_lock lock(mutex_);
  std::swap(batch_, queued_);
  busy_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !busy_; });
}

void DeliveryThread::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return busy_ || stop_; });
    if (stop_) return;
    // The main thread waits for the batch, so the jobs run outside the lock without racing it.
    lock.unlock();
    for (auto& job : batch_) job();
    batch_.clear();
    lock.lock();
    busy_ = false;
    done_.notify_one();
  }
}

}  // namespace engine::ads

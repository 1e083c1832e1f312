// The ad network's own thread, where its answers and events are raised. The main thread hands
// it each frame's batch and waits for the batch to be done, so an answer always reaches the
// game in the same frame of a seeded run, whichever thread it was raised on.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::ads {

class DeliveryThread {
 public:
  DeliveryThread();
  ~DeliveryThread();
  DeliveryThread(const DeliveryThread&) = delete;
  DeliveryThread& operator=(const DeliveryThread&) = delete;

  // Main thread: queues a job for the next Flush.
  void Add(std::function<void()> job) { queued_.push_back(std::move(job)); }
  bool empty() const { return queued_.empty(); }
  // Main thread: runs every queued job on the delivery thread, in order, and returns once
  // they have run.
  void Flush();
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Loop();

  std::vector<std::function<void()>> queued_;  // main thread only
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::function<void()>> batch_;  // under mutex_
  bool busy_ = false, stop_ = false;
  std::thread thread_;
};

}  // namespace engine::ads

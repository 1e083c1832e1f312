// A few threads that do work the frame should not wait for (drawing pictures ahead of need).
// Jobs must not touch scene objects: they hand their results over through shared data that
// the main thread reads when it needs it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  // threads 0: one fewer than the machine's cores, at least one, at most 8.
  explicit WorkerPool(int threads = 0);
  // Drops the jobs not yet started and waits for the running ones.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void Submit(std::function<void()> job);
  // Runs `job` before every job submitted earlier that has not started: what a frame is about
  // to wait for comes before what was asked ahead of need.
  void SubmitFirst(std::function<void()> job);
  // Runs `job` once no job of the two calls above is waiting: long work nobody waits for (the
  // music, which starts when it is made) never holds up a picture.
  void SubmitLater(std::function<void()> job);
  // Waits until every submitted job has run (tests, tools).
  void Drain();
  int threadCount() const { return int(threads_.size()); }
  // Reads as expired once the pool is gone, for whoever may outlive it.
  std::weak_ptr<WorkerPool* const> Handle() const { return handle_; }

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_, later_;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
  std::shared_ptr<WorkerPool* const> handle_ = std::make_shared<WorkerPool* const>(this);
};

}  // namespace engine

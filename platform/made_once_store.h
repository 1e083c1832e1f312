// Things made once per key and shared from then on (the game's pictures and clips): safe for
// several threads to ask at once, with the worker pool new ones are to be made on. The making
// itself happens outside the lock, so a big picture never holds up a request for a small one.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace engine {

class WorkerPool;

template <class Ref>
class MadeOnceStore {
 public:
  struct Found {
    Ref ref;                     // what the key holds, or empty
    WorkerPool* pool = nullptr;  // where a new one is to be made, if anywhere
    // A new one is promised and made only once something needs it (a run that shows and plays
    // nothing), neither at once nor ahead of need.
    bool whenNeeded = false;
  };
  Found Find(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (auto it = items_.find(key); it != items_.end()) return {it->second, pool_, whenNeeded_};
    return {Ref(), pool_, whenNeeded_};
  }
  // Keeps `made` under `key`, unless another thread kept one there first: returns what the
  // key holds and whether it is `made`.
  std::pair<Ref, bool> Keep(const std::string& key, Ref made) {
    std::lock_guard lock(mutex_);
    auto [it, added] = items_.emplace(key, std::move(made));
    return {it->second, added};
  }
  void SetPool(WorkerPool* pool) {
    std::lock_guard lock(mutex_);
    pool_ = pool;
  }
  void SetWhenNeeded(bool whenNeeded) {
    std::lock_guard lock(mutex_);
    whenNeeded_ = whenNeeded;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
  }
  std::size_t Count() {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

 private:
  std::mutex mutex_;
  std::map<std::string, Ref> items_;
  WorkerPool* pool_ = nullptr;
  bool whenNeeded_ = false;
};

}  // namespace engine

/*
 * Keeps clone scopes as a stack linked through `previous` and, after a template is copied,
 * redirects copied refs from the originals' Life records to the copies'.
 */
#include "platform/ref.h"

#include <algorithm>

namespace engine {

CloneScope* CloneScope::current = nullptr;

CloneScope::CloneScope() : previous(current) {
  current = this;
}
CloneScope::~CloneScope() {
  current = previous;
}

void CloneScope::Map(const Entity& from, const Entity& to) {
  map.emplace_back(from.life_.get(), to.life_);
}

void CloneScope::Remap() {
  std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (RefBase* ref : copied) {
    if (!ref || !ref->life_) continue;
    auto it =
        std::lower_bound(map.begin(), map.end(), ref->life_.get(),
                         [](const auto& entry, const Life* key) { return entry.first < key; });
    // A ref to something outside the template finds no entry and keeps its target.
    if (it != map.end() && it->first == ref->life_.get()) ref->life_ = it->second;
  }
  copied.clear();
}

// Needs a current scope; ~RefBase tests for one before calling.
void RefBase::Untrack() {
  auto& list = CloneScope::current->copied;
  auto it = std::find(list.rbegin(), list.rend(), this);
  if (it != list.rend()) *it = nullptr;
}

}  // namespace engine

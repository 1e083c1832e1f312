// The in-memory preference store.
#include "platform/prefs/memory_pref_store.h"

namespace engine {

// Keeps one variant per key in a map, so a key has a single value whose kind the getters check
// before handing it out. Nothing is written outside the process, and the setters return true.
int MemoryPrefStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // get_if gives null when the key holds a string, which then reads as missing.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string MemoryPrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool MemoryPrefStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

bool MemoryPrefStore::SetInt(std::string_view key, int value) {
  // Replaces a string under the same key too, so the old kind does not linger.
  values_.insert_or_assign(std::string(key), value);
  return true;
}

bool MemoryPrefStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  return true;
}

}  // namespace engine

// A preference store that lives and dies with the process: for tests and as the fallback.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs/pref_store.h"

namespace engine {

class MemoryPrefStore : public PrefStore {
 public:
  using PrefStore::GetString;

  int GetInt(std::string_view key, int defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;

 private:
  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace engine

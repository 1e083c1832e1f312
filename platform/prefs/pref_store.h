// The key-value preference store the game keeps its progress and settings in.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Integers and strings live side by side under string keys. A key holds one kind of value at a
// time: reading it as the other kind gives the default, as a missing key would.
class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  std::string GetString(std::string_view key) const { return GetString(key, ""); }
  virtual bool HasKey(std::string_view key) const = 0;

  // A write returns true only once the value is stored; a failed write has already logged an
  // error line, and the value read back stays what it was.
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;
};

}  // namespace engine

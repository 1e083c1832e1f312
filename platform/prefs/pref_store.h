// The key-value preference store the game keeps its progress and settings in.
#pragma once

#include <span>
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
  // error line. A store may keep a failed write's value for the run and save it later.
  virtual bool SetInt(std::string_view key, int value) = 0;
  virtual bool SetString(std::string_view key, std::string_view value) = 0;

  // Several integers that are stored together or not at all: what one player action changes
  // (a win's coins and level, a purchase's pack and price). A store whose every single write
  // is already whole may write them one by one, as this default does.
  struct IntEntry {
    std::string_view key;
    int value;
  };
  virtual bool SetInts(std::span<const IntEntry> entries) {
    bool stored = true;
    for (const IntEntry& e : entries) stored = SetInt(e.key, e.value) && stored;
    return stored;
  }
};

}  // namespace engine

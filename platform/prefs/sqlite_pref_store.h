// The preference store on desktop: one SQLite database file that survives a kill at any moment.
#pragma once

#include <memory>
#include <string>

#include "platform/prefs/pref_store.h"

namespace engine {

// Opening never fails outright. A file that is not a healthy database (random bytes, cut
// short, empty, a folder in its place) is moved aside as "<file>.broken-<YYYYMMDD-HHMMSS>"
// and a fresh database takes its place. A database that can be read but not written (a
// read-only folder, a full disk, another process holding the write lock past the busy timeout)
// is opened for reading: reads give what is saved, each write first tries to open the file for
// writing again and, until that works, fails with an error line. When no database can be
// opened at all the store is unavailable: reads give their defaults and writes fail, each with
// an error line, and the game goes on.
class SqlitePrefStore : public PrefStore {
 public:
  // Long enough to ride out another connection's commit, short enough not to freeze a frame
  // for long when something holds the file.
  static constexpr int kDefaultBusyTimeoutMs = 2000;

  // Creates the file and its folder when they do not exist yet. `busyTimeoutMs` is how long a
  // read or write waits for another connection's lock before it fails.
  explicit SqlitePrefStore(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  bool isOpen() const;
  // Open, but only for reading until a write finds the file writable again.
  bool isReadOnly() const;
  // The absolute path of the database file.
  const std::string& path() const;

  using PrefStore::GetString;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  bool SetInt(std::string_view key, int value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  // All in one transaction.
  bool SetInts(std::span<const IntEntry> entries) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

// The SQLite preference store: opening with damage recovery, and one committed transaction per
// write.
#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
// The browser keeps whole files between visits (copied to IndexedDB), never WAL's
// shared-memory index: there the rollback journal commits each write whole.
constexpr std::string_view kJournalMode = "delete";
#else
constexpr std::string_view kJournalMode = "wal";
#endif

// The browser's files live in memory until the page copies them to IndexedDB; every change to
// them asks it to, so a closed tab keeps what was saved. On desktop the commit is the end.
void PersistCommit() {
#ifdef __EMSCRIPTEN__
  MAIN_THREAD_EM_ASM({
    if (Module['persistFiles']) Module['persistFiles']();
  });
#endif
}

constexpr const char* kSelectSql = "SELECT value FROM prefs WHERE key = ?1";
constexpr const char* kUpsertSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a statement for its next use however the use ends.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

struct Failure {
  int code = SQLITE_OK;
  std::string message;
  bool ok() const { return code == SQLITE_OK; }
  // Only these say the file itself is bad; anything else (permissions, a full disk, a lock)
  // is no reason to move the player's progress out of the way.
  bool isDamage() const {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }
};

Failure FailureOf(sqlite3* db, int code) {
  return {code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
  // An empty view may carry no pointer, which SQLite would store as NULL.
  return sqlite3_bind_text64(s, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

bool HasContent(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0;
}

// Damage SQLite does not report as such: to it a folder in the file's place is only an open
// error, and an empty file a new database.
std::optional<std::string> DamageBeforeOpen(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (!fs::exists(status)) return std::nullopt;
  if (!fs::is_regular_file(status)) return "not a file";
  // A fresh database of ours has its header written at once, so an empty file means a store
  // that never got going, unless its journal holds writes SQLite will still replay.
  if (!HasContent(path) && !HasContent(fs::path(path.string() + "-wal"))) return "empty file";
  return std::nullopt;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool Taken(const std::string& name) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(name, ec)) ||
         fs::exists(fs::symlink_status(name + "-wal", ec));
}

// Two breakages within one second must not overwrite the first one's evidence.
std::string AsideName(const std::string& path) {
  const std::string base = path + ".broken-" + Timestamp();
  std::string name = base;
  for (int n = 2; Taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// The path as a "file:" URI, every byte that is not plainly safe percent-encoded.
std::string FileUri(const std::string& path, const char* query) {
  static const char* hex = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') {
      uri += char(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?" + query;
}

}  // namespace

struct SqlitePrefStore::Impl {
  std::string path;
  int busyTimeoutMs = kDefaultBusyTimeoutMs;
  sqlite3* db = nullptr;
  Statement select;
  Statement upsert;
  // Open for reading only: the file could not be opened for writing (a read-only folder, a
  // full disk, a lock held past the busy timeout). Each write tries to open it for writing again.
  bool readOnly = false;
  std::string whyReadOnly;

  ~Impl() { Close(); }

  void Open();
  bool PrepareFolder();
  Failure TryOpen();
  Failure TryOpenReadOnly();
  bool OpenReadOnly(const Failure& why);
  void RetryWriting();
  Failure Exec(const char* sql);
  Failure CheckIntegrity();
  Failure UseJournal();
  Failure Prepare(const char* sql, Statement& out);
  bool MoveAside(const std::string& reason);
  void Close();

  // Runs the lookup for `key`; `onRow` sees the value column when the key exists.
  template <class OnRow>
  void Lookup(std::string_view key, OnRow onRow) const;
  template <class BindValue>
  bool Write(std::string_view key, BindValue bindValue);
};

void SqlitePrefStore::Impl::Open() {
  if (!PrepareFolder()) return;
  if (auto damage = DamageBeforeOpen(path)) {
    if (!MoveAside(*damage)) return;
  }
  Failure failure = TryOpen();
  if (failure.isDamage()) {
    Close();
    if (!MoveAside(failure.message)) return;
    failure = TryOpen();
  }
  if (failure.ok()) return;
  Close();
  if (OpenReadOnly(failure)) {
    Log::Error("prefs: cannot write to " + path + " (" + failure.message +
               "); reading the saved progress, and trying to save again at each write");
    return;
  }
  Log::Error("prefs: cannot open " + path + " (" + failure.message +
             "); progress will not be saved this run");
}

// What is saved stays readable when the file cannot take writes: the player keeps their
// progress rather than starting over on defaults.
bool SqlitePrefStore::Impl::OpenReadOnly(const Failure& why) {
  if (!HasContent(path) || !TryOpenReadOnly().ok()) {
    Close();
    return false;
  }
  readOnly = true;
  whyReadOnly = why.message;
  return true;
}

Failure SqlitePrefStore::Impl::TryOpenReadOnly() {
  auto openAs = [&](const std::string& name, int flags) -> Failure {
    const int code = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | flags, nullptr);
    if (code != SQLITE_OK) return FailureOf(db, code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (Failure f = CheckIntegrity(); !f.ok()) return f;
    return Prepare(kSelectSql, select);
  };
  Failure failure = openAs(path, 0);
  if (failure.ok()) return {};
  Close();
  // Reading a WAL database needs its index file beside it, which a read-only folder or a full
  // disk cannot take. With no journal left over the file alone holds every saved value, so it
  // is read as it stands; a journal with writes in it would be skipped that way, so not then.
  if (HasContent(fs::path(path + "-wal"))) return failure;
  return openAs(FileUri(path, "immutable=1"), SQLITE_OPEN_URI);
}

void SqlitePrefStore::Impl::RetryWriting() {
  Close();
  const Failure failure = TryOpen();
  if (failure.ok()) {
    readOnly = false;
    Log::Info("prefs: " + path + " takes writes again");
    return;
  }
  Close();
  whyReadOnly = failure.message;
  if (!OpenReadOnly(failure)) {
    readOnly = false;
    Log::Error("prefs: " + path + " cannot be read any more (" + failure.message +
               "); progress will not be saved this run");
  }
}

bool SqlitePrefStore::Impl::PrepareFolder() {
  const fs::path folder = fs::path(path).parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!ec) return true;
  Log::Error("prefs: cannot create the folder " + folder.string() + " (" + ec.message() +
             "); progress will not be saved this run");
  return false;
}

Failure SqlitePrefStore::Impl::TryOpen() {
  const int code =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) return FailureOf(db, code);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  // Checked before anything writes to the file, so a damaged file is moved aside as found.
  if (Failure f = CheckIntegrity(); !f.ok()) return f;
  if (Failure f = UseJournal(); !f.ok()) return f;
  // With WAL, FULL syncs the journal at each commit: a write reported done survives even a
  // power cut, and writes are few (a handful per level).
  if (Failure f = Exec("PRAGMA synchronous=FULL"); !f.ok()) return f;
  if (Failure f = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
      !f.ok())
    return f;
  if (Failure f = Prepare(kSelectSql, select); !f.ok()) return f;
  return Prepare(kUpsertSql, upsert);
}

Failure SqlitePrefStore::Impl::Exec(const char* sql) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? Failure{} : FailureOf(db, code);
}

Failure SqlitePrefStore::Impl::CheckIntegrity() {
  Statement check;
  if (Failure f = Prepare("PRAGMA quick_check", check); !f.ok()) return f;
  const int code = sqlite3_step(check.get());
  if (code != SQLITE_ROW) return FailureOf(db, code);
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  if (verdict && std::string_view(verdict) == "ok") return {};
  return {SQLITE_CORRUPT, verdict ? verdict : "integrity check failed"};
}

Failure SqlitePrefStore::Impl::UseJournal() {
  Statement pragma;
  const std::string sql = "PRAGMA journal_mode=" + std::string(kJournalMode);
  if (Failure f = Prepare(sql.c_str(), pragma); !f.ok()) return f;
  const int code = sqlite3_step(pragma.get());
  if (code != SQLITE_ROW) return FailureOf(db, code);
  const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
  // A file system without shared memory keeps the rollback journal, which still commits each
  // write whole; worth a line, not worth refusing to play.
  if (!mode || std::string_view(mode) != kJournalMode)
    Log::Error("prefs: " + path + " keeps the " + (mode ? mode : "unknown") + " journal; the " +
               std::string(kJournalMode) + " journal is not available here");
  return {};
}

Failure SqlitePrefStore::Impl::Prepare(const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return code == SQLITE_OK ? Failure{} : FailureOf(db, code);
}

bool SqlitePrefStore::Impl::MoveAside(const std::string& reason) {
  const std::string aside = AsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    Log::Error("prefs: " + path + " is damaged (" + reason + ") and could not be moved to " +
               aside + " (" + ec.message() + "); progress will not be saved this run");
    return false;
  }
  // The journal files belong to the damaged file: a fresh database must not replay them.
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, aside + suffix, ec);
    if (ec) {
      Log::Error("prefs: " + path + " is damaged (" + reason + "); moved it to " + aside +
                 " but not its journal " + from + " (" + ec.message() +
                 "); progress will not be saved this run");
      return false;
    }
  }
  Log::Error("prefs: " + path + " is damaged (" + reason + "); moved it to " + aside +
             " and started a fresh store");
  return true;
}

void SqlitePrefStore::Impl::Close() {
  select.reset();
  upsert.reset();
  if (db) sqlite3_close(db);
  db = nullptr;
}

template <class OnRow>
void SqlitePrefStore::Impl::Lookup(std::string_view key, OnRow onRow) const {
  sqlite3_stmt* s = select.get();
  if (!s) return;
  StatementUse use(s);
  int code = BindText(s, 1, key);
  if (code == SQLITE_OK) code = sqlite3_step(s);
  if (code == SQLITE_ROW) {
    onRow(s);
  } else if (code != SQLITE_DONE) {
    Log::Error("prefs: could not read \"" + std::string(key) + "\" from " + path + " (" +
               sqlite3_errmsg(db) + ")");
  }
}

template <class BindValue>
bool SqlitePrefStore::Impl::Write(std::string_view key, BindValue bindValue) {
  if (readOnly) RetryWriting();
  sqlite3_stmt* s = upsert.get();
  if (!s && readOnly) {
    Log::Error("prefs: could not save \"" + std::string(key) + "\": " + path +
               " cannot be written (" + whyReadOnly + ")");
    return false;
  }
  if (!s) {
    Log::Error("prefs: could not save \"" + std::string(key) + "\": no store is open at " + path);
    return false;
  }
  std::string error;
  {
    StatementUse use(s);
    int code = BindText(s, 1, key);
    if (code == SQLITE_OK) code = bindValue(s);
    if (code == SQLITE_OK) code = sqlite3_step(s);
    if (code == SQLITE_DONE) {
      PersistCommit();
      return true;
    }
    error = sqlite3_errmsg(db);
  }
  // Some I/O errors leave the transaction open; the next write must start clean.
  if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  Log::Error("prefs: could not save \"" + std::string(key) + "\" to " + path + " (" + error + ")");
  return false;
}

SqlitePrefStore::SqlitePrefStore(const std::string& path, int busyTimeoutMs)
    : impl_(std::make_unique<Impl>()) {
  impl_->busyTimeoutMs = busyTimeoutMs;
  std::error_code ec;
  // An absolute path also keeps a name such as "file:..." from being taken for a URI.
  const fs::path absolute = fs::absolute(path, ec);
  impl_->path = ec ? path : absolute.lexically_normal().string();
  impl_->Open();
  PersistCommit();  // a fresh file, or a damaged one moved aside
}

SqlitePrefStore::~SqlitePrefStore() = default;

bool SqlitePrefStore::isOpen() const {
  return impl_->db != nullptr;
}

bool SqlitePrefStore::isReadOnly() const {
  return impl_->readOnly;
}

const std::string& SqlitePrefStore::path() const {
  return impl_->path;
}

int SqlitePrefStore::GetInt(std::string_view key, int defaultValue) const {
  int result = defaultValue;
  impl_->Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return;
    const sqlite3_int64 value = sqlite3_column_int64(s, 0);
    // Only a hand-edited file holds more than 32 bits; reading it as a wrapped number would be
    // worse than the default.
    if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
  });
  return result;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  std::string result(defaultValue);
  impl_->Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (text) result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  });
  return result;
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
  bool found = false;
  impl_->Lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

bool SqlitePrefStore::SetInt(std::string_view key, int value) {
  return impl_->Write(key, [value](sqlite3_stmt* s) { return sqlite3_bind_int64(s, 2, value); });
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  return impl_->Write(key, [value](sqlite3_stmt* s) { return BindText(s, 2, value); });
}

}  // namespace engine

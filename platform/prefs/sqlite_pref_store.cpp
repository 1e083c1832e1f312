// The SQLite preference store: opening with damage recovery, and one committed transaction per
// write.
#include "platform/prefs/sqlite_pref_store.h"

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <climits>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <variant>
#include <vector>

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

// About 64 saves of one page each between checkpoints, and the journal cut back to 64 KB.
constexpr int kCheckpointPages = 64;
constexpr int kJournalSizeLimit = 64 * 1024;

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

// A value the game has written: an integer or a text.
using Value = std::variant<int, std::string>;
struct Entry {
  std::string key;
  Value value;
};

int BindValue(sqlite3_stmt* s, int index, const Value& value) {
  if (const int* n = std::get_if<int>(&value)) return sqlite3_bind_int64(s, index, *n);
  return BindText(s, index, std::get<std::string>(value));
}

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
  // What the game wrote that the file did not take: read back from here for the rest of the
  // run, so the game goes on as if saved (the consent screen reads its "NPA" back), and
  // written again with the next write.
  std::map<std::string, Value, std::less<>> unsaved;
  bool reportedUnsaved = false;  // one line for a stretch of failing writes
  mutable std::set<std::string, std::less<>> reportedTypes;  // keys read as the wrong kind

  ~Impl() { Close(); }

  void Open();
  bool PrepareFolder();
  Failure TryOpen();
  Failure TryOpenReadOnly();
  bool OpenReadOnly(const Failure& why);
  void RetryWriting();
  Failure Exec(const std::string& sql);
  Failure CheckIntegrity();
  Failure UseJournal();
  Failure Prepare(const char* sql, Statement& out);
  bool MoveAside(const std::string& reason);
  void Close();

  // Runs the lookup for `key`; `onRow` sees the value column when the key exists.
  template <class OnRow>
  void Lookup(std::string_view key, OnRow onRow) const;
  bool Save(const std::vector<Entry>& entries);
  bool Commit(const std::vector<Entry>& entries, std::string& error);
  bool TryCommit(const std::vector<Entry>& entries, std::string& error, int& code);
  void ReportUnsaved(const std::string& line);
  const Value* Unsaved(std::string_view key) const {
    auto it = unsaved.find(key);
    return it == unsaved.end() ? nullptr : &it->second;
  }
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
  // Checkpoint by size: the journal folds back into the file every few dozen saves and is cut
  // back to a small size, so it never eats the last free space of a nearly full disk.
  if (Failure f = Exec("PRAGMA wal_autocheckpoint=" + std::to_string(kCheckpointPages)); !f.ok())
    return f;
  if (Failure f = Exec("PRAGMA journal_size_limit=" + std::to_string(kJournalSizeLimit)); !f.ok())
    return f;
  if (Failure f = Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value)");
      !f.ok())
    return f;
  if (Failure f = Prepare(kSelectSql, select); !f.ok()) return f;
  return Prepare(kUpsertSql, upsert);
}

Failure SqlitePrefStore::Impl::Exec(const std::string& sql) {
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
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

// A failed write keeps its values in memory; a later write saves them with its own, in one
// transaction. Should the older ones never fit (a value too big for the disk), the new ones are
// saved on their own rather than held back with them.
bool SqlitePrefStore::Impl::Save(const std::vector<Entry>& entries) {
  for (const Entry& e : entries) unsaved.insert_or_assign(e.key, e.value);
  if (readOnly) RetryWriting();
  const std::string& first = entries.empty() ? std::string() : entries.front().key;
  if (!upsert && readOnly) {
    ReportUnsaved("prefs: could not save \"" + first + "\": " + path + " cannot be written (" +
                  whyReadOnly + ")");
    return false;
  }
  if (!upsert) {
    ReportUnsaved("prefs: could not save \"" + first + "\": no store is open at " + path);
    return false;
  }
  std::vector<Entry> all;
  for (const auto& [key, value] : unsaved) all.push_back({key, value});
  std::string error;
  if (Commit(all, error)) {
    unsaved.clear();
  } else if (all.size() > entries.size() && Commit(entries, error)) {
    for (const Entry& e : entries) unsaved.erase(e.key);
  } else {
    ReportUnsaved("prefs: could not save \"" + first + "\" to " + path + " (" + error + ")");
    return false;
  }
  if (reportedUnsaved && unsaved.empty()) {
    Log::Info("prefs: progress is being saved again to " + path);
    reportedUnsaved = false;
  }
  return true;
}

void SqlitePrefStore::Impl::ReportUnsaved(const std::string& line) {
  if (reportedUnsaved) return;
  reportedUnsaved = true;
  Log::Error(line +
             "; progress is not being saved: it is kept for this run and saved again at "
             "the next write");
}

bool SqlitePrefStore::Impl::Commit(const std::vector<Entry>& entries, std::string& error) {
  int code = SQLITE_OK;
  if (TryCommit(entries, error, code)) return true;
  // A full disk: fold the journal into the file and cut it back, then try once more.
  if ((code & 0xff) != SQLITE_FULL) return false;
  sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  return TryCommit(entries, error, code);
}

bool SqlitePrefStore::Impl::TryCommit(const std::vector<Entry>& entries, std::string& error,
                                      int& code) {
  auto failed = [&](int c) {
    code = c;
    error = sqlite3_errmsg(db);
    // Some I/O errors leave the transaction open; the next write must start clean.
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  int c = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (c != SQLITE_OK) return failed(c);
  sqlite3_stmt* s = upsert.get();
  for (const Entry& e : entries) {
    StatementUse use(s);
    c = BindText(s, 1, e.key);
    if (c == SQLITE_OK) c = BindValue(s, 2, e.value);
    if (c == SQLITE_OK) c = sqlite3_step(s);
    if (c != SQLITE_DONE) return failed(c);
  }
  c = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (c != SQLITE_OK) return failed(c);
  PersistCommit();
  return true;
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
  if (const Value* v = impl_->Unsaved(key)) {
    const int* n = std::get_if<int>(v);
    return n ? *n : defaultValue;
  }
  int result = defaultValue;
  impl_->Lookup(key, [&](sqlite3_stmt* s) {
    const int type = sqlite3_column_type(s, 0);
    if (type == SQLITE_INTEGER) {
      // Only a hand-edited file holds more than 32 bits: it reads as the nearest bound, which
      // the caller's own range check then reports, rather than as a wrapped number.
      const sqlite3_int64 value = sqlite3_column_int64(s, 0);
      result = static_cast<int>(std::clamp<sqlite3_int64>(value, INT_MIN, INT_MAX));
      return;
    }
    // A real or a text where a whole number belongs (this game never writes one, and an int
    // key is never read as a text): logged once per key, read as the default.
    if (impl_->reportedTypes.insert(std::string(key)).second)
      Log::Error("prefs: the stored \"" + std::string(key) + "\" in " + impl_->path + " is " +
                 (type == SQLITE_FLOAT  ? "a real number"
                  : type == SQLITE_TEXT ? "a text"
                                        : "not a number") +
                 ", not a whole number; it reads as " + std::to_string(defaultValue));
  });
  return result;
}

std::string SqlitePrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
  if (const Value* v = impl_->Unsaved(key)) {
    const std::string* text = std::get_if<std::string>(v);
    return text ? *text : std::string(defaultValue);
  }
  std::string result(defaultValue);
  impl_->Lookup(key, [&](sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (text) result.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
  });
  return result;
}

bool SqlitePrefStore::HasKey(std::string_view key) const {
  if (impl_->Unsaved(key)) return true;
  bool found = false;
  impl_->Lookup(key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

bool SqlitePrefStore::SetInt(std::string_view key, int value) {
  return impl_->Save({{std::string(key), value}});
}

bool SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  return impl_->Save({{std::string(key), std::string(value)}});
}

bool SqlitePrefStore::SetInts(std::span<const IntEntry> entries) {
  std::vector<Entry> all;
  for (const IntEntry& e : entries) all.push_back({std::string(e.key), e.value});
  return impl_->Save(all);
}

}  // namespace engine

/*
 * Keeps typed settings in a map and mirrors them into one SQLite table. Opening creates the table,
 * loads its rows into the map and checks the file; from then on reads use the map alone. Set
 * changes the map first and then writes the row inside a transaction that Flush commits. When a
 * write fails, Recover rolls back and marks the store dirty, and the next flush writes the whole
 * map again. A null db_ means that the store works in memory only, so code that touches the
 * database has to check it first.
 */
#include "engine/storage/SettingsStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace tev {

namespace {

bool IsCorruption(int rc) {
  // Extended result codes keep the primary code in the low byte: 267, a special kind of
  // corruption, gives 11, which is SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  // Also right after a failed prepare: stmt_ is null then, and finalizing null does nothing.
  // Copying is forbidden above because two owners would finalize the same statement.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK; }
  int Rc() const { return rc_; }
  sqlite3_stmt* Get() const { return stmt_; }
  // SQLITE_ROW, SQLITE_DONE or an error code (kept in Rc()).
  int Step() {
    const int rc = sqlite3_step(stmt_);
    // Only errors are kept, so after a loop over the rows Rc() tells a scan that reached its end
    // from one that broke off.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) rc_ = rc;
    return rc;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

SettingsStore* g_current = nullptr;

// The value column has no declared type, so SQLite stores each value in the type it was bound
// with. A numeric column would turn the text "12" into an integer, and GetString would no longer
// find a text after a restart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value)";

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  if (!path_.empty()) OpenFile();
}

SettingsStore::~SettingsStore() {
  Flush();
  Close();
}

bool SettingsStore::OpenDatabase() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    Log("Settings: cannot open %s: %s; keeping settings in memory only", path_.c_str(),
        db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
    // SQLite usually hands out a connection even when opening fails, and it has to be closed.
    // Close also sets db_ to null, which switches the store to memory only.
    Close();
    return false;
  }
  // Waits up to two seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

void SettingsStore::OpenFile() {
  if (!OpenDatabase()) return;
  // SQLite reads the file at the first statement, not on opening, so a file that is no database
  // shows up here.
  int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = LoadAll();
  if (rc == SQLITE_OK) return;
  if (IsCorruption(rc)) {
    ReplaceCorruptFile();
    return;
  }
  // Not damaged, yet unusable (read-only folder, locked by another process): the file stays
  // as it is and this run keeps its settings in memory.
  Log("Settings: cannot use %s: %s; keeping settings in memory only", path_.c_str(),
      sqlite3_errstr(rc));
  Close();
}

// Fills the map and answers a result code. Rows read before an error stay in the map, which lets
// ReplaceCorruptFile carry them over into the fresh file.
int SettingsStore::LoadAll() {
  Statement select(db_, "SELECT key, value FROM settings");
  if (select.Ok()) {
    while (select.Step() == SQLITE_ROW) {
      sqlite3_stmt* s = select.Get();
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      if (key == nullptr) continue;
      // The length comes from SQLite, so a zero byte inside a key does not cut it short. It is
      // asked for after the text, because fetching the text may convert the value and change its
      // size.
      std::string name(key, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
      switch (sqlite3_column_type(s, 1)) {
        case SQLITE_INTEGER:
          values_[name] = static_cast<int64_t>(sqlite3_column_int64(s, 1));
          break;
        case SQLITE_FLOAT:
          values_[name] = sqlite3_column_double(s, 1);
          break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
          // An empty blob comes back as a null pointer with 0 bytes, hence the test in the line
          // that builds the string.
          const auto* text = static_cast<const char*>(sqlite3_column_blob(s, 1));
          const int bytes = sqlite3_column_bytes(s, 1);
          values_[name] = std::string(text != nullptr ? text : "", static_cast<size_t>(bytes));
          break;
        }
        // A NULL row gets no entry, so the getters answer their default for it.
        default:
          break;
      }
    }
  }
  // Covers both a statement that could not be prepared and a scan that stopped with an error.
  if (select.Rc() != SQLITE_OK) return select.Rc();
  // A damaged page the scan did not reach still counts: the next write could hit it.
  Statement check(db_, "PRAGMA quick_check");
  if (!check.Ok() || check.Step() != SQLITE_ROW) return check.Rc();
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
  // A sound file gives the single row "ok"; any other text describes damage.
  return verdict != nullptr && std::string(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

void SettingsStore::Close() {
  if (db_ == nullptr) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
  // The open transaction ends with its connection; a flag left set would make BeginIfNeeded skip
  // BEGIN on the next one.
  inTransaction_ = false;
}

bool SettingsStore::ReplaceCorruptFile() {
  // Closed before the renames, so that no connection still holds the file that is moved away.
  Close();
  const std::string aside = path_ + ".corrupt";
  // A journal left beside the broken file would be rolled back into the fresh one.
  std::rename((path_ + "-journal").c_str(), (aside + "-journal").c_str());
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    // The broken file is never deleted: without a place aside this run stays in memory.
    Log("Settings: %s is damaged and cannot be moved aside; keeping settings in memory only",
        path_.c_str());
    return false;
  }
  Log("Settings: %s is damaged; kept as %s, starting a fresh store", path_.c_str(), aside.c_str());
  if (!OpenDatabase()) return false;
  // Whatever was known before the damage showed goes into the fresh file.
  dirty_ = true;
  // Calls WritePending directly and not Flush, whose Recover could lead back into this method.
  if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
      WritePending() == SQLITE_OK) {
    return true;
  }
  Log("Settings: cannot write a fresh %s: %s; keeping settings in memory only", path_.c_str(),
      sqlite3_errmsg(db_));
  Close();
  return false;
}

// Groups many Set calls into one transaction. Without BEGIN, SQLite would commit each row on its
// own, with a disk sync every time.
int SettingsStore::BeginIfNeeded() {
  if (inTransaction_) return SQLITE_OK;
  const int rc = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  inTransaction_ = rc == SQLITE_OK;
  return rc;
}

int SettingsStore::WriteValue(const std::string& key, const Value& value) {
  Statement upsert(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)");
  if (!upsert.Ok()) return upsert.Rc();
  sqlite3_stmt* s = upsert.Get();
  // SQLITE_STATIC means that SQLite does not copy the text. That holds here because key and value
  // outlive the statement, which is finalized when this method returns.
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (const auto* i = std::get_if<int64_t>(&value)) {
    sqlite3_bind_int64(s, 2, *i);
  } else if (const auto* d = std::get_if<double>(&value)) {
    sqlite3_bind_double(s, 2, *d);
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  return upsert.Step() == SQLITE_DONE ? SQLITE_OK : upsert.Rc();
}

int SettingsStore::WritePending() {
  // In a clean store the rows are already in the open transaction and need just the COMMIT; a
  // dirty one writes the whole map first. With nothing pending, the disk is not touched.
  if (dirty_) {
    if (const int rc = BeginIfNeeded(); rc != SQLITE_OK) return rc;
    for (const auto& [key, value] : values_) {
      if (const int rc = WriteValue(key, value); rc != SQLITE_OK) return rc;
    }
  }
  if (inTransaction_) {
    // On failure the flag stays set, so that Recover knows there is a transaction to roll back.
    if (const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
      return rc;
    }
    inTransaction_ = false;
  }
  dirty_ = false;
  return SQLITE_OK;
}

// The rollback also drops rows that were written without trouble. If "a" went in and "b" failed,
// both are gone from the transaction, so the dirty mark has to cover the whole map and not just
// the failed key.
bool SettingsStore::Recover(const char* what, int rc) {
  if (inTransaction_) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inTransaction_ = false;
  }
  // The rolled-back writes are still in memory; the next flush writes everything again.
  dirty_ = true;
  if (IsCorruption(rc)) return ReplaceCorruptFile();
  Log("Settings: %s of %s failed: %s", what, path_.c_str(), sqlite3_errstr(rc));
  return false;
}

void SettingsStore::Set(const std::string& key, Value value) {
  auto& slot = values_[key];
  slot = std::move(value);
  if (db_ == nullptr || dirty_) return;  // a dirty store writes everything on the next flush
  int rc = BeginIfNeeded();
  // Writes from the slot in the map, since `value` has been moved from.
  if (rc == SQLITE_OK) rc = WriteValue(key, slot);
  if (rc != SQLITE_OK) Recover("write", rc);
}

bool SettingsStore::Flush() {
  // Without a database the flush succeeds if memory only was asked for by an empty path, and fails
  // if the file could not be used.
  if (db_ == nullptr) return path_.empty();
  const int rc = WritePending();
  return rc == SQLITE_OK || Recover("flush", rc);
}

const SettingsStore::Value* SettingsStore::Find(const std::string& key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool SettingsStore::Has(const std::string& key) const {
  return Find(key) != nullptr;
}

bool SettingsStore::GetBool(const std::string& key, bool defaultValue) const {
  // std::get_if answers null for a null pointer as well as for another type, so an absent key
  // needs no test of its own. The other getters rely on this too.
  const auto* i = std::get_if<int64_t>(Find(key));
  return i != nullptr ? *i != 0 : defaultValue;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  const auto* i = std::get_if<int64_t>(Find(key));
  if (i == nullptr) return defaultValue;
  // Clamps instead of cutting off bits: a stored 3000000000 reads as 2147483647.
  if (*i < INT_MIN) return INT_MIN;
  if (*i > INT_MAX) return INT_MAX;
  return static_cast<int>(*i);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  const Value* value = Find(key);
  if (const auto* d = std::get_if<double>(value)) return static_cast<float>(*d);
  if (const auto* i = std::get_if<int64_t>(value)) return static_cast<float>(*i);
  return defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  const auto* s = std::get_if<std::string>(Find(key));
  return s != nullptr ? *s : defaultValue;
}

void SettingsStore::SetBool(const std::string& key, bool value) {
  // Stored as an integer like SetInt does, so GetBool reads any number other than 0 as true.
  Set(key, int64_t{value});
}
void SettingsStore::SetInt(const std::string& key, int value) {
  Set(key, int64_t{value});
}
void SettingsStore::SetFloat(const std::string& key, float value) {
  Set(key, static_cast<double>(value));
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Set(key, value);
}

SettingsStore& GetSettingsStore() {
  if (g_current != nullptr) return *g_current;
  // Created at the first call that finds no store set. It stays open while another store is set,
  // and is the same object when null is set again.
  static SettingsStore defaultStore(FileUtils::GetWritablePath() + SettingsStore::kFileName);
  return defaultStore;
}

void SetSettingsStore(SettingsStore* store) {
  g_current = store;
}

}  // namespace tev

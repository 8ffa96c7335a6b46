// The key-value settings store: small typed values (bool, int, float, text) that must survive
// restarts, such as the consent state and the promotion catalogue. Backed by one SQLite file in
// the writable folder; every value is also held in memory, so reads never touch the disk.
//
// Writes are collected in an open transaction and reach the disk on Flush() (and when the store
// is destroyed). A file that SQLite reports as corrupt, or that is no database at all, is moved
// aside as "<name>.corrupt" and replaced by a fresh store; the values in memory are written into
// it, so a store that breaks while running loses nothing it knew.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace tev {

class SettingsStore {
 public:
  // The file name of the game's store inside the writable folder.
  static constexpr const char* kFileName = "settings.sqlite";

  // Opens (or creates) the store at `path`; an empty path keeps the values in memory only.
  // A file that cannot be opened at all leaves the store in memory only, with a log line.
  explicit SettingsStore(std::string path = {});
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The value of `key`, or `defaultValue` when the key is absent or holds another type
  // (bool and int share the integer type; a float also reads an int).
  bool GetBool(const std::string& key, bool defaultValue) const;
  int GetInt(const std::string& key, int defaultValue) const;
  float GetFloat(const std::string& key, float defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  bool Has(const std::string& key) const;

  void SetBool(const std::string& key, bool value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Commits the pending writes. False when they could not be written (the values stay in
  // memory and are written with the next successful flush).
  bool Flush();

  // True while the values are backed by a file.
  bool IsPersistent() const { return db_ != nullptr; }
  const std::string& GetPath() const { return path_; }

 private:
  using Value = std::variant<int64_t, double, std::string>;

  void Set(const std::string& key, Value value);
  const Value* Find(const std::string& key) const;

  bool OpenDatabase();
  void OpenFile();
  int LoadAll();
  // These answer SQLite result codes.
  int WriteValue(const std::string& key, const Value& value);
  int BeginIfNeeded();
  int WritePending();  // writes what is pending and commits
  // After a failed write: a damaged file is set aside and rebuilt from memory (true when that
  // worked); any other failure keeps the values in memory for the next flush.
  bool Recover(const char* what, int rc);
  bool ReplaceCorruptFile();
  void Close();

  std::string path_;
  sqlite3* db_ = nullptr;
  bool inTransaction_ = false;
  bool dirty_ = false;  // memory holds values the file may lack (a write failed)
  std::unordered_map<std::string, Value> values_;
};

// The game's store: opened on first use at GetWritablePath() + kFileName, unless a store was
// set. The engine does not own a store that is set; set null to go back to the default one.
SettingsStore& GetSettingsStore();
void SetSettingsStore(SettingsStore* store);

}  // namespace tev

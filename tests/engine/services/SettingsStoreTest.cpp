/*
 * Checks a typed key-value store kept in a file: what survives reopening, when a default is
 * answered, when writes reach the disk, and what happens to a damaged file or an unusable path.
 * Where persistence is the point, one store is closed by leaving its scope or flushed, and a
 * second one on the same path reads the values back. ReadFile and WriteFile go round the store, so
 * a case can plant damage and compare raw bytes.
 */
#include "engine/storage/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "tests/engine/services/TempFolder.h"

namespace {

using tev::SettingsStore;

// A file that cannot be opened gives an empty string, so a missing copy shows up as a failed
// comparison.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The temporary stream closes at the end of the statement, so the bytes are written out before a
// store opens the path.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // Declared before path_, whose initializer reads it.
  std::string folder_ = MakeTestFolder();
  std::string path_ = folder_ + SettingsStore::kFileName;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningWithTheirTypes) {
  // Quotes and SQL in a key or value must come back as plain text; pasted into a statement they
  // would end its string literal early.
  const std::string hostileKey = "k'); DROP TABLE settings; --";
  {
    SettingsStore store(path_);
    ASSERT_TRUE(store.IsPersistent());
    store.SetBool("GDPR_CHECK_ON", false);
    store.SetInt("CDN_CROSS_CNT", -7);
    store.SetFloat("volume", 0.1f);
    store.SetString("CDN_CROSS_URL0", "http://x/a.webp?q='1'");
    store.SetString(hostileKey, "\"; DELETE FROM settings; --");
    store.SetString("empty", "");
    store.SetString("text", "한국어 中文");
    store.SetInt("CDN_CROSS_CNT", 3);  // overwrite
    EXPECT_TRUE(store.Flush());
  }
  SettingsStore store(path_);
  EXPECT_FALSE(store.GetBool("GDPR_CHECK_ON", true));
  EXPECT_EQ(store.GetInt("CDN_CROSS_CNT", 0), 3);
  // Compared exactly: 0.1f has no exact binary form, yet a float widened to double and back is
  // unchanged.
  EXPECT_EQ(store.GetFloat("volume", 0.0f), 0.1f);
  EXPECT_EQ(store.GetString("CDN_CROSS_URL0", "empty"), "http://x/a.webp?q='1'");
  EXPECT_EQ(store.GetString(hostileKey, ""), "\"; DELETE FROM settings; --");
  EXPECT_EQ(store.GetString("empty", "x"), "");
  EXPECT_TRUE(store.Has("empty"));
  EXPECT_EQ(store.GetString("text", ""), "한국어 中文");
}

TEST_F(SettingsStoreTest, AbsentKeysAndOtherTypesGiveTheDefault) {
  SettingsStore store(path_);
  store.SetString("name", "7");
  store.SetInt("count", 2);
  EXPECT_TRUE(store.GetBool("missing", true));
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  EXPECT_EQ(store.GetString("missing", "empty"), "empty");
  EXPECT_EQ(store.GetInt("name", 5), 5);  // text is not read as a number
  EXPECT_EQ(store.GetString("count", "d"), "d");
  EXPECT_TRUE(store.GetBool("count", false));  // ints and bools share a type
  // Numbers convert among themselves, 2 to true or 2.0, but not to or from text.
  EXPECT_EQ(store.GetFloat("count", 0.0f), 2.0f);
  EXPECT_FALSE(store.Has("missing"));
}

TEST_F(SettingsStoreTest, WritesReachTheFileOnFlushOrClose) {
  SettingsStore writer(path_);
  writer.SetInt("a", 1);
  EXPECT_TRUE(writer.Flush());
  writer.SetInt("b", 2);  // pending
  {
    // Opened while the writer is still open with `b` pending; neither may keep the flushed `a`
    // from a second store.
    SettingsStore reader(path_);
    EXPECT_EQ(reader.GetInt("a", 0), 1);
  }
  {
    // A separate file, so none of the writer's flushes can account for `c`.
    SettingsStore other(path_ + "2");
    other.SetInt("c", 3);  // never flushed by hand
  }
  EXPECT_EQ(SettingsStore(path_ + "2").GetInt("c", 0), 3);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndReplaced) {
  struct Case {
    const char* name;
    bool startFromRealStore;  // damage a real database instead of writing garbage
  };
  for (const Case& c : {Case{"not a database", false}, Case{"damaged pages", true}}) {
    SCOPED_TRACE(c.name);
    // The second round would otherwise build its store on the first round's file, with an old
    // .corrupt copy already beside it.
    std::filesystem::remove(path_);
    std::filesystem::remove(path_ + ".corrupt");
    std::string broken;
    if (c.startFromRealStore) {
      {
        SettingsStore store(path_);
        // 400 values of 100 bytes are 40000 bytes, enough to fill pages beyond the first 4096
        // bytes.
        for (int i = 0; i < 400; ++i) {
          store.SetString("key" + std::to_string(i), std::string(100, 'v'));
        }
      }
      broken = ReadFile(path_);
      // Makes sure the loop below has something to damage. With the first 4096 bytes intact the
      // file still looks like a database, unlike the plain text of the other round.
      ASSERT_GT(broken.size(), 8192u);
      // Keep the header, wreck the pages behind it.
      for (size_t i = 4096; i < broken.size(); i += 7) broken[i] = static_cast<char>(0xA5);
    } else {
      broken = std::string("this is no database, just text\n") + std::string(5000, 'x');
    }
    WriteFile(path_, broken);

    tev::LogCapture log;
    {
      SettingsStore store(path_);
      EXPECT_TRUE(store.IsPersistent());
      EXPECT_TRUE(log.Contains("damaged"));
      store.SetString("GDPR_COUNTRY", "DE");
      EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadFile(path_ + ".corrupt"), broken) << "the broken file is kept as it was";
    SettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetString("GDPR_COUNTRY", ""), "DE");
  }
}

TEST_F(SettingsStoreTest, UnusablePathKeepsValuesInMemoryAndReportsFailedFlush) {
  // A folder cannot be opened as a file even by a privileged user, who could get past read-only
  // permissions.
  std::filesystem::create_directories(path_);  // a folder where the file should be
  tev::LogCapture log;
  SettingsStore store(path_);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_FALSE(log.Lines().empty());
  store.SetInt("CDN_CROSS_IDX", 4);
  EXPECT_EQ(store.GetInt("CDN_CROSS_IDX", 0), 4);
  EXPECT_FALSE(store.Flush());
  EXPECT_TRUE(std::filesystem::is_directory(path_)) << "nothing is removed";
}

TEST_F(SettingsStoreTest, InMemoryStoreFlushesTrivially) {
  SettingsStore store;
  store.SetBool("GDPR_AGREE", true);
  EXPECT_TRUE(store.GetBool("GDPR_AGREE", false));
  // With no path there is nothing to write, so this counts as success, unlike the store above
  // whose path could not be used.
  EXPECT_TRUE(store.Flush());
}

TEST_F(SettingsStoreTest, CurrentStoreCanBeReplacedAndRestored) {
  SettingsStore mine;
  tev::SetSettingsStore(&mine);
  tev::GetSettingsStore().SetInt("x", 1);
  EXPECT_EQ(mine.GetInt("x", 0), 1);
  // `mine` lives on this test's stack, so the global has to let go of it before the test returns.
  // Null brings back the default store in the writable folder.
  tev::SetSettingsStore(nullptr);
  EXPECT_EQ(tev::GetSettingsStore().GetPath(),
            tev::FileUtils::GetWritablePath() + SettingsStore::kFileName);
}

}  // namespace

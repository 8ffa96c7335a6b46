/*
 * Runs the file helpers against a real disk and checks them by return value, by what is left in
 * the folder and by the captured log. The fixture gives each case an absolute prefix ending in a
 * slash, since writes and removals refuse relative names, while reads look those up under the
 * assets root. That root and the scaled picture set are shared by the whole process, so a case
 * that changes them has to leave them as they were.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/platform/Log.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

// Each case gets an empty folder inside the suite's private writable folder.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Run by hand, outside CTest, the suite still keeps away from the player's folder.
    if (std::getenv("TEVALON_WRITABLE") == nullptr) {
      FileUtils::SetWritablePath(::testing::TempDir() + "tevalon-engine-tests");
    }
    folder_ = FileUtils::GetWritablePath() + "files/" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
    // Cleared before it is made: files left by an earlier run would break the cases that expect an
    // exact listing.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    savedAssets_ = FileUtils::GetAssetsRoot();
  }
  // Some cases point the assets root at their own folder; without this, later ones would resolve
  // relative names there.
  void TearDown() override { FileUtils::SetAssetsRoot(savedAssets_); }

  // Lists the top level only, in whatever order the file system gives, so a caller that expects
  // several names sorts them first.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  std::string folder_;
  std::string savedAssets_;
};

TEST_F(FileUtilsTest, WritablePathComesFromTheEnvironmentAndEndsInSlash) {
  const char* env = std::getenv("TEVALON_WRITABLE");
  if (env == nullptr) GTEST_SKIP() << "run through CTest, which sets TEVALON_WRITABLE";
  EXPECT_EQ(FileUtils::GetWritablePath(), std::string(env) + "/");
  EXPECT_TRUE(fs::is_directory(FileUtils::GetWritablePath()));
}

TEST_F(FileUtilsTest, BytesRoundTripIncludingZeroes) {
  const std::vector<uint8_t> bytes = {0, 1, 2, 0, 255, '\n'};
  const std::string path = folder_ + "deep/er/blob.bin";  // parents are created
  ASSERT_TRUE(FileUtils::WriteBytes(path, bytes.data(), bytes.size()));
  EXPECT_TRUE(FileUtils::Exists(path));
  EXPECT_EQ(FileUtils::ReadBytes(path), bytes);
  // Two bytes over the six already there: without truncation the old tail would follow them.
  ASSERT_TRUE(FileUtils::WriteText(path, "ab"));  // truncates
  EXPECT_EQ(FileUtils::ReadText(path), "ab");
}

TEST_F(FileUtilsTest, ALimitedReadTakesOnlyTheStart) {
  const std::string path = folder_ + "long.txt";
  ASSERT_TRUE(FileUtils::WriteText(path, std::string(10000, 'x') + "end"));
  EXPECT_EQ(FileUtils::ReadText(path, 3), "xxx");
  EXPECT_EQ(FileUtils::ReadText(path, 0), "");
  // A limit past the end is no error: 10000 + 3 bytes come back, not 20000.
  EXPECT_EQ(FileUtils::ReadText(path, 20000)->size(), 10003u);
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersReadAsNothing) {
  EXPECT_EQ(FileUtils::ReadText(folder_ + "none.json"), std::nullopt);
  EXPECT_EQ(FileUtils::ReadBytes(folder_), std::nullopt);  // a folder is not a file
  EXPECT_FALSE(FileUtils::Exists(folder_));
  ASSERT_TRUE(FileUtils::WriteText(folder_ + "empty", ""));
  EXPECT_EQ(FileUtils::ReadText(folder_ + "empty"), "");  // empty, but present
}

TEST_F(FileUtilsTest, RelativePathsReadFromTheAssetsRoot) {
  FileUtils::SetAssetsRoot(folder_);  // no trailing slash needed
  ASSERT_TRUE(FileUtils::WriteText(folder_ + "GameData/text.json", "{}"));
  EXPECT_EQ(FileUtils::FullPath("GameData/text.json"), folder_ + "GameData/text.json");
  EXPECT_EQ(FileUtils::ReadText("GameData/text.json"), "{}");
  EXPECT_TRUE(FileUtils::Exists("GameData/text.json"));
}

// A thread reading files (sounds decoded aside) resolves paths while the frame thread moves
// between picture sets: each answer is whole, the finer file with the finer scale or the plain
// one with 1.
TEST_F(FileUtilsTest, PathsResolveWholeWhileThePictureSetChanges) {
  FileUtils::SetAssetsRoot(folder_);
  ASSERT_TRUE(FileUtils::WriteText(folder_ + "pList/a.png", "plain"));
  ASSERT_TRUE(FileUtils::WriteText(folder_ + "2x/pList/a.png", "finer"));
  std::atomic<bool> done{false};
  std::atomic<int> reads{0};
  // A plain int is enough: only the reader writes it, and this thread looks at it after join().
  int torn = 0;
  std::thread reader([&] {
    for (; !done; ++reads) {
      const FileUtils::Resolved r = FileUtils::Resolve("pList/a.png");
      const bool finerPath = r.fullPath == folder_ + "2x/pList/a.png";
      // Torn means either that path and scale disagree, such as the 2x/ file with scale 1, or that
      // the path is neither of the two files.
      if (finerPath != (r.scale == 2.0f) || (!finerPath && r.fullPath != folder_ + "pList/a.png")) {
        ++torn;
      }
    }
  });
  // Runs until the reader has made 20000 lookups; the second bound ends the loop if the reader
  // hardly gets to run. Odd steps clear the folder but still pass 2.0, so the plain file must come
  // back with 1 whatever scale was set.
  for (int i = 0; reads < 20000 && i < 10000000; ++i) {
    FileUtils::SetScaledAssets(i % 2 == 0 ? "2x/" : "", 2.0f);
  }
  done = true;
  reader.join();
  // TearDown restores only the assets root, so the scaled set is reset here.
  FileUtils::SetScaledAssets("", 1.0f);
  EXPECT_EQ(torn, 0);
}

TEST_F(FileUtilsTest, RelativeWritesAreRefused) {
  // With the root set to the case's folder, a relative write resolved against it would show up in
  // Entries().
  FileUtils::SetAssetsRoot(folder_);
  LogCapture log;
  EXPECT_FALSE(FileUtils::WriteText("userInfo.json", "{}"));
  EXPECT_FALSE(FileUtils::WriteAtomic("userInfo.json", "{}"));
  EXPECT_FALSE(FileUtils::Remove("userInfo.json"));
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(log.Contains("refused to write relative path userInfo.json"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporaries) {
  const std::string path = folder_ + "userInfo.json";
  ASSERT_TRUE(FileUtils::WriteAtomic(path, "{\"gold\":1}"));
  ASSERT_TRUE(FileUtils::WriteAtomic(path, "{\"gold\":2}"));
  EXPECT_EQ(FileUtils::ReadText(path), "{\"gold\":2}");
  EXPECT_EQ(Entries(), std::vector<std::string>{"userInfo.json"});
}

TEST_F(FileUtilsTest, FailedAtomicWriteCleansUpAndSaysSo) {
  const std::string path = folder_ + "taken";
  fs::create_directories(path + "/child");  // a non-empty folder cannot be renamed over
  LogCapture log;
  EXPECT_FALSE(FileUtils::WriteAtomic(path, "data"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken"});
  EXPECT_TRUE(fs::is_directory(path + "/child"));
  EXPECT_TRUE(log.Contains("cannot write"));
}

// What a writer killed midway leaves goes; a running writer's temporary and every other file
// stay.
TEST_F(FileUtilsTest, LeftoversOfInterruptedWritesAreRemoved) {
  // A child that exits at once and is reaped gives a process number whose writer is gone. _exit
  // skips the exit handlers and buffers copied from the parent.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
  const std::string dead = std::to_string(gone);
  const std::string alive = std::to_string(getppid());
  const std::string mine = std::to_string(getpid());
  // Only the first two names go: they end in .tmp, a dead process number, a dash and digits. The
  // next two carry the numbers of running processes, and the rest miss some part of that pattern.
  for (const std::string& name : std::vector<std::string>{
           "userInfo.json.tmp" + dead + "-0", "promo.webp.tmp" + dead + "-17",
           "UUID.tmp" + alive + "-2", "hardwareInfo.json.tmp" + mine + "-1", "userInfo.json",
           "notes.tmp", "a.tmp" + dead, "b.tmp" + dead + "-x", "c.tmp" + dead + "-3.webp"}) {
    ASSERT_TRUE(FileUtils::WriteText(folder_ + name, "x")) << name;
  }
  // Fits the pattern by name but is a folder, so it stays and is not counted.
  fs::create_directories(folder_ + "folder.tmp" + dead + "-4");
  EXPECT_EQ(FileUtils::RemoveWriteLeftovers(folder_), 2);
  std::vector<std::string> left = Entries();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{
                      "UUID.tmp" + alive + "-2", "a.tmp" + dead, "b.tmp" + dead + "-x",
                      "c.tmp" + dead + "-3.webp", "folder.tmp" + dead + "-4",
                      "hardwareInfo.json.tmp" + mine + "-1", "notes.tmp", "userInfo.json"}));
  EXPECT_EQ(FileUtils::RemoveWriteLeftovers(folder_ + "missing/"), 0);
}

TEST_F(FileUtilsTest, RemoveIsTrueWhenTheFileIsGone) {
  const std::string path = folder_ + "UUID";
  ASSERT_TRUE(FileUtils::WriteText(path, "id"));
  EXPECT_TRUE(FileUtils::Remove(path));
  EXPECT_FALSE(FileUtils::Exists(path));
  // Removing what is already absent counts as success.
  EXPECT_TRUE(FileUtils::Remove(path));
}

}  // namespace
}  // namespace tev

/*
 * Exercises FileManager against real files in the fixture's folder: the user record, the settings,
 * the UUID, ghost runs and map assets. Each test puts content in place, reads it through
 * FileManager and checks three things together: the value returned, the files left behind and the
 * log lines. Missing saved files are a quiet, normal case, while unreadable user and settings
 * files are renamed so their bytes survive. The clock is set where it becomes part of such a name.
 */
#include "state/FileManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/support/StateFixture.h"

namespace {

using FileManagerTest = StateTest;

FileManager* Files() {
  return FileManager::GetInstance();
}

// A small record that is accepted: itemList is required, while gold may be left out, as
// RecordWithMoves does.
constexpr const char* kRecord = R"({"gold":5,"itemList":[2,2,1],"score":[0,0]})";

TEST_F(FileManagerTest, UserFileIsWrittenByteExactAndReadBack) {
  UserInfo info;
  info.saveCount = 1;
  Files()->WriteUserFile(&info);
  EXPECT_EQ(ReadFile("userInfo.json"), Files()->ParseUserFile_ToStr(&info));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"userInfo.json"});  // no temporary left

  // The second write goes over an existing file, so it also shows that an older record is
  // replaced.
  info.lastAccessEventTime = 1577836800;
  info.starList = {3, 2};
  Files()->WriteUserFile(&info);
  const auto read = Files()->ReadUserFile();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->lastAccessEventTime, 1577836800);
  EXPECT_EQ(read->starList, info.starList);
}

TEST_F(FileManagerTest, MissingFilesReadAsNothing) {
  EXPECT_EQ(Files()->ReadUserFile(), nullptr);
  EXPECT_EQ(Files()->ReadHardFile(), nullptr);
  EXPECT_EQ(Files()->ReadUUID(), "");
  EXPECT_TRUE(Files()->ReadGhostFile(37).empty());
  // A first start has none of these files, so their absence must not be logged as an error.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(FileManagerTest, DamagedUserFileIsKeptAsideAndCountsAsMissing) {
  const std::string damaged = R"({"gold":5,"itemList":[2,2)";
  WriteFile("userInfo.json", damaged);
  // The time becomes the suffix of the name under which the damaged file is kept, so it is fixed
  // before the read.
  SetNow(1600000000);

  EXPECT_EQ(Files()->ReadUserFile(), nullptr);
  EXPECT_FALSE(FileExists("userInfo.json"));
  EXPECT_EQ(ReadFile("userInfo.json.unreadable-1600000000"), damaged);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("userInfo.json is not a saved record"));
  EXPECT_TRUE(log_.Contains("kept aside as userInfo.json.unreadable-1600000000"));

  // A second damaged file in the same second does not replace the first one kept aside.
  WriteFile("userInfo.json", "[]");
  // "[]" is valid JSON but not an object, so it is set aside too. The name for this second is
  // taken, hence the suffix -2.
  EXPECT_EQ(Files()->ReadUserFile(), nullptr);
  EXPECT_EQ(ReadFile("userInfo.json.unreadable-1600000000"), damaged);
  EXPECT_EQ(ReadFile("userInfo.json.unreadable-1600000000-2"), "[]");
}

TEST_F(FileManagerTest, HardwareFileThatIsNotAnObjectIsKeptAside) {
  WriteFile("hardwareInfo.json", R"({"control":)");
  EXPECT_EQ(Files()->ReadHardFile(), nullptr);
  EXPECT_FALSE(FileExists("hardwareInfo.json"));
  // The one file left is the renamed original; no fresh settings file is written by the read
  // itself.
  EXPECT_EQ(FileNames().size(), 1u);
  EXPECT_TRUE(log_.Contains("hardwareInfo.json is not a saved record (not JSON"));
}

// One member of the wrong type once set the whole file aside and reset control, music and
// effects together.
TEST_F(FileManagerTest, HardwareMemberOfTheWrongTypeTakesItsDefaultAlone) {
  WriteFile("hardwareInfo.json",
            R"({"agree_kr":true,"control":"left","sound_bgm":false,"sound_eff":false})");
  const auto read = Files()->ReadHardFile();
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->agree_kr);
  EXPECT_EQ(read->control, 1);
  EXPECT_FALSE(read->sound_bgm);
  EXPECT_FALSE(read->sound_eff);
  // Control falls back to 1 while the two sound switches keep their stored false. The absent push
  // is filled in as true, yet the single log line below names only control.
  EXPECT_EQ(ReadFile("hardwareInfo.json"),
            R"({"agree_kr":true,"control":1,"sound_bgm":false,"sound_eff":false,"push":true})");
  EXPECT_EQ(FileNames(), std::vector<std::string>{"hardwareInfo.json"});
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{
                              "FileManager : hardwareInfo.json : \"control\" is not an integer; "
                              "default used and the file rewritten"});

  // Rewritten once: the next read finds nothing to mend.
  ASSERT_NE(Files()->ReadHardFile(), nullptr);
  EXPECT_EQ(log_.Lines().size(), 1u);
}

// Builds a record with the given number of one-digit moves, the shortest form such a list can
// take. With 6000 stages the text is only about 12000 bytes, far under the limit, but ten digits
// and a comma for each move would come to about 66000.
std::string RecordWithMoves(size_t stages) {
  std::string moves;
  for (size_t i = 0; i < stages; ++i) moves += i == 0 ? "0" : ",0";
  return R"({"itemList":[2,2,1],"score":[0,0],"moveList":[)" + moves + "]}";
}

// The read limit guards against absurd input alike for the file and for a saved game from the
// host: a record is taken only if it stays readable however it grows in play.
TEST_F(FileManagerTest, UserRecordsMustFitTheReadLimitHoweverTheyGrow) {
  // Leading white space is valid JSON, so the size alone decides.
  const std::string atLimit = std::string(FileManager::kReadLimit - strlen(kRecord), ' ') + kRecord;
  // Each text goes through both entrances, the parser used for text from the host and the file
  // reader, which must agree on whether it is taken. They log different sentences around the same
  // reason.
  const struct {
    const char* what;
    std::string text;
    const char* reason;  // empty when the record is taken
  } cases[] = {
      {"at the limit", atLimit, ""},
      {"one byte over", atLimit + " ", "longer than 65535 bytes"},
      {"every stage played", RecordWithMoves(1000), ""},
      {"lists too long to grow", RecordWithMoves(6000), "could grow to "},
      {"not a record", "{}", "\"itemList\" is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines left from an earlier case would satisfy the checks below, because an empty reason
    // matches the bare prefix of a rejection message.
    log_.Clear();
    const bool taken = *c.reason == '\0';
    EXPECT_EQ(Files()->ParseUserFile_ToInfo(c.text) != nullptr, taken);
    EXPECT_EQ(log_.Contains(std::string("user record rejected : ") + c.reason), !taken);

    WriteFile("userInfo.json", c.text);
    EXPECT_EQ(Files()->ReadUserFile() != nullptr, taken);
    EXPECT_EQ(log_.Contains(std::string("is not a saved record (") + c.reason), !taken);
    // Rejected files stay in the folder under another name, so everything is removed before the
    // next case.
    for (const std::string& name : FileNames()) std::filesystem::remove(PathOf(name));
  }
}

TEST_F(FileManagerTest, HardwareFileTellsWhetherAgreementIsMissing) {
  MainManager* manager = MainManager::GetInstance();
  WriteFile("hardwareInfo.json", "{}");
  ASSERT_NE(Files()->ReadHardFile(), nullptr);
  // ReadHardFile reports through the MainManager singleton whether agree_kr was in the file. The
  // returned record can't tell this, since an absent member and a stored refusal would look alike.
  EXPECT_TRUE(manager->isAgreeKrMissing);

  WriteFile("hardwareInfo.json", R"({"agree_kr":false,"control":0})");
  const auto read = Files()->ReadHardFile();
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(manager->isAgreeKrMissing);
  // Zero is a valid stored value and must not be replaced by the default of 1.
  EXPECT_EQ(read->control, 0);
}

TEST_F(FileManagerTest, UuidIsTheFirstLineOfItsFile) {
  struct Case {
    const char* content;
    const char* uuid;
  } cases[] = {{"123456789012", "123456789012"},
               {"123456789012\nsecond line", "123456789012"},
               {"ABCDEF012345\r\n", "ABCDEF012345"},
               {"", ""}};
  // The line end is cut off in both its forms, "\n" and "\r\n", so the carriage return doesn't
  // become part of the identifier.
  for (const Case& c : cases) {
    WriteFile("UUID", c.content);
    EXPECT_EQ(Files()->ReadUUID(), c.uuid) << c.content;
  }
  WriteFile("UUID", std::string(200, '7'));
  // At most 99 characters are taken from a line, here 99 of 200.
  EXPECT_EQ(Files()->ReadUUID(), std::string(99, '7'));

  Files()->WriteUUID("C730FA3B613A");
  EXPECT_EQ(ReadFile("UUID"), "C730FA3B613A");
}

TEST_F(FileManagerTest, GhostFileRoundTrip) {
  const std::vector<int> samples{0, 1, 1, 2, 4};
  Files()->WriteGhostFile(25, samples);
  EXPECT_EQ(ReadFile("mapData_G25.txt"), R"({"ghostList":[0,1,1,2,4]})");
  EXPECT_EQ(Files()->ReadGhostFile(25), samples);
  EXPECT_TRUE(Files()->ReadGhostFile(26).empty());

  // A ghost list of the wrong type gives the same empty result as a missing file; only the log
  // tells them apart.
  WriteFile("mapData_G27.txt", R"({"ghostList":"none"})");
  EXPECT_TRUE(Files()->ReadGhostFile(27).empty());
  EXPECT_TRUE(log_.Contains("mapData_G27.txt ignored"));
}

TEST_F(FileManagerTest, MapFilesAreReadFromTheAssets) {
  // The trailing slash is needed because the paths below are made by plain string concatenation.
  const std::string assets = PathOf("assets/");
  std::filesystem::create_directories(assets + "mapData");
  std::ofstream(assets + "mapData/mapData1.json")
      << R"({"map":["#####","#@$.#","#####"],"solution":"R"})";
  std::ofstream(assets + "mapData/mapData2.json") << R"({"map":"#####","solution":"R"})";
  const ScopedAssetsRoot root(assets);

  const auto map = Files()->ReadMapFile(1);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->rows.size(), 3u);
  EXPECT_EQ(map->solution, "R");
  EXPECT_TRUE(log_.Lines().empty());

  EXPECT_EQ(Files()->ReadMapFile(2), nullptr);
  EXPECT_TRUE(log_.Contains("mapData/mapData2.json rejected : \"map\" is not an array"));
  // Unlike a missing saved file, a missing map is logged, as the game is expected to bring its own
  // maps.
  EXPECT_EQ(Files()->ReadMapFile(3), nullptr);
  EXPECT_TRUE(log_.Contains("mapData/mapData3.json cannot be read"));
}

}  // namespace

#include "state/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "StateFixture.h"

namespace {

using FileManagerTest = StateTest;

FileManager* Files() {
  return FileManager::GetInstance();
}

constexpr const char* kRecord = R"({"gold":5,"itemList":[2,2,1],"score":[0,0]})";

TEST_F(FileManagerTest, UserFileIsWrittenByteExactAndReadBack) {
  UserInfo info;
  info.saveCount = 1;
  Files()->WriteUserFile(&info);
  EXPECT_EQ(ReadFile("userInfo.json"), Files()->ParseUserFile_ToStr(&info));
  EXPECT_EQ(FileNames(), std::vector<std::string>{"userInfo.json"});  // no temporary left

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
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(FileManagerTest, DamagedUserFileIsKeptAsideAndCountsAsMissing) {
  const std::string damaged = R"({"gold":5,"itemList":[2,2)";
  WriteFile("userInfo.json", damaged);
  SetNow(1600000000);

  EXPECT_EQ(Files()->ReadUserFile(), nullptr);
  EXPECT_FALSE(FileExists("userInfo.json"));
  EXPECT_EQ(ReadFile("userInfo.json.unreadable-1600000000"), damaged);
  ASSERT_EQ(log_.Lines().size(), 1u);
  EXPECT_TRUE(log_.Contains("userInfo.json is not a saved record"));
  EXPECT_TRUE(log_.Contains("kept aside as userInfo.json.unreadable-1600000000"));

  // A second damaged file in the same second does not replace the first one kept aside.
  WriteFile("userInfo.json", "[]");
  EXPECT_EQ(Files()->ReadUserFile(), nullptr);
  EXPECT_EQ(ReadFile("userInfo.json.unreadable-1600000000"), damaged);
  EXPECT_EQ(ReadFile("userInfo.json.unreadable-1600000000-2"), "[]");
}

TEST_F(FileManagerTest, DamagedHardwareFileIsKeptAside) {
  WriteFile("hardwareInfo.json", R"({"control":"left"})");
  EXPECT_EQ(Files()->ReadHardFile(), nullptr);
  EXPECT_FALSE(FileExists("hardwareInfo.json"));
  EXPECT_EQ(FileNames().size(), 1u);
  EXPECT_TRUE(log_.Contains("hardwareInfo.json is not a saved record (\"control\""));
}

TEST_F(FileManagerTest, OnlyTheFirst65535BytesAreRead) {
  // Leading white space is valid JSON, so the size alone decides.
  const std::string record = kRecord;
  WriteFile("userInfo.json", std::string(FileManager::kReadLimit - record.size(), ' ') + record);
  const auto fits = Files()->ReadUserFile();
  ASSERT_NE(fits, nullptr);
  EXPECT_EQ(fits->gold, 5);

  WriteFile("userInfo.json", std::string(FileManager::kReadLimit, ' ') + record);
  EXPECT_EQ(Files()->ReadUserFile(), nullptr);
  EXPECT_TRUE(log_.Contains("userInfo.json is not a saved record"));
}

TEST_F(FileManagerTest, SavedGameTextMustFitTheReadLimit) {
  // A saved game from the host that parses but could not be read back from the file.
  const std::string record = kRecord;
  const std::string fits = std::string(FileManager::kReadLimit - record.size(), ' ') + record;
  EXPECT_NE(Files()->ParseUserFile_ToInfo(fits), nullptr);
  EXPECT_EQ(Files()->ParseUserFile_ToInfo(fits + " "), nullptr);
  EXPECT_TRUE(log_.Contains("user record rejected : longer than 65535 bytes"));
  EXPECT_EQ(Files()->ParseUserFile_ToInfo("{}"), nullptr);
  EXPECT_TRUE(log_.Contains("user record rejected : \"itemList\" is missing"));
}

TEST_F(FileManagerTest, HardwareFileTellsWhetherAgreementIsMissing) {
  MainManager* manager = MainManager::GetInstance();
  WriteFile("hardwareInfo.json", "{}");
  ASSERT_NE(Files()->ReadHardFile(), nullptr);
  EXPECT_TRUE(manager->isAgreeKrMissing);

  WriteFile("hardwareInfo.json", R"({"agree_kr":false,"control":0})");
  const auto read = Files()->ReadHardFile();
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(manager->isAgreeKrMissing);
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
  for (const Case& c : cases) {
    WriteFile("UUID", c.content);
    EXPECT_EQ(Files()->ReadUUID(), c.uuid) << c.content;
  }
  WriteFile("UUID", std::string(200, '7'));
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

  WriteFile("mapData_G27.txt", R"({"ghostList":"none"})");
  EXPECT_TRUE(Files()->ReadGhostFile(27).empty());
  EXPECT_TRUE(log_.Contains("mapData_G27.txt ignored"));
}

TEST_F(FileManagerTest, MapFilesAreReadFromTheAssets) {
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
  EXPECT_EQ(Files()->ReadMapFile(3), nullptr);
  EXPECT_TRUE(log_.Contains("mapData/mapData3.json cannot be read"));
}

}  // namespace

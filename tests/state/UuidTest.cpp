/*
 * Checks the time-based identifier from FileManager and the start-up step that stores its last
 * part as the player's identifier. The fixture sets the clock, so the full text can be predicted.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "state/FileManager.h"
#include "tests/support/StateFixture.h"

namespace {

using UuidTest = StateTest;

std::string CreateUuid() {
  // 36 characters of text and the closing zero.
  char buffer[37];
  EXPECT_TRUE(FileManager::GetInstance()->M_Create_UUID(buffer));
  return buffer;
}

TEST_F(UuidTest, IsTheTimeBasedTextOfTheClock) {
  // Worked out by hand from the generator and the RFC 4122 time base.
  SetNow(kNewYear2020, 123456);
  EXPECT_EQ(CreateUuid(), "A75A9680-2C29-11EA-B0C6-C730FA3B613A");
  SetNow(kNewYear2020, 999999);
  // The clock moved by 876543 microseconds, or 8765430 ticks of 100 ns. That is 0x85BFF6, the
  // exact difference between A7E05676 and A75A9680.
  EXPECT_EQ(CreateUuid(), "A7E05676-2C29-11EA-B0C6-C730FA3B613A");
}

TEST_F(UuidTest, NodeDependsOnTheSecondOnlyAndIsMulticast) {
  for (int64_t second : {int64_t{0}, kNewYear2020, int64_t{1766478896}, int64_t{4102444800}}) {
    SetNow(second, 10);
    const std::string first = CreateUuid();
    SetNow(second, 900000);
    const std::string second_ = CreateUuid();
    ASSERT_EQ(first.size(), 36u);
    EXPECT_EQ(first.substr(24), second_.substr(24)) << second;
    EXPECT_NE(first.substr(0, 8), second_.substr(0, 8)) << second;
    // An odd first byte means the multicast bit is set, which RFC 4122 asks of nodes that are not
    // real network addresses.
    EXPECT_EQ(std::strtol(first.substr(24, 2).c_str(), nullptr, 16) % 2, 1) << first;
    EXPECT_EQ(first.substr(14, 1), "1") << "version 1: " << first;
    EXPECT_EQ(first.find_first_not_of("0123456789ABCDEF-"), std::string::npos) << first;
  }
}

TEST_F(UuidTest, StartUpCreatesTheNodeOnceAndKeepsIt) {
  SetNow(kNewYear2020, 123456);
  MainManager* manager = MainManager::GetInstance();
  manager->InitUUIDFromFile();
  // Only the 12 digits after the last hyphen are kept, in memory and on disk alike.
  EXPECT_EQ(manager->uuid, "C730FA3B613A");
  EXPECT_EQ(ReadFile("UUID"), "C730FA3B613A");
  EXPECT_TRUE(log_.Contains("Create UUID : A75A9680-2C29-11EA-B0C6-C730FA3B613A"));

  // An existing identifier is used unchanged; an empty file makes a new one.
  WriteFile("UUID", "123456789012");
  manager->InitUUIDFromFile();
  EXPECT_EQ(manager->uuid, "123456789012");
  WriteFile("UUID", "");
  SetNow(1766478896);
  manager->InitUUIDFromFile();
  EXPECT_EQ(manager->uuid, "357F38131734");
  EXPECT_EQ(ReadFile("UUID"), "357F38131734");
}

}  // namespace

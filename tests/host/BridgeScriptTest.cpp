// The msg and entry commands of the desktop program's scripts.
#include "host/BridgeScript.h"

#include <gtest/gtest.h>

#include "bridge/HostProtocol.h"
#include "tests/support/BridgeFixture.h"

namespace {

using BridgeScriptTest = BridgeTest;

// The good cases fix the layout: a letter, then each field in order. An i32 goes most significant
// byte first, so 300, which is 0x012C, becomes 0, 0, 1, 0x2C. A str ends in a zero byte, so an
// empty one still adds that byte. Bytes are signed chars, which is why u8:255 and i8:-1 both come
// out as -1. The refused numbers lie just past their ranges, such as 2147483648 for i32.
TEST(ParseMessageArgsTest, BuildsTheBytesOrSaysWhatIsWrong) {
  using Bytes = std::vector<signed char>;
  const struct {
    std::vector<std::string> args;
    Bytes bytes;
    const char* error;  // null when the arguments are good
  } cases[] = {
      {{"w", "i32:300"}, {'w', 0, 0, 1, 0x2C}, nullptr},
      {{"w", "i32:-1"}, {'w', -1, -1, -1, -1}, nullptr},
      {{"c", "u8:40", "str:kr|Me"}, {'c', 40, 'k', 'r', '|', 'M', 'e', 0}, nullptr},
      {{"z", "i8:-1", "u8:255", "str:"}, {'z', -1, -1, 0}, nullptr},
      {{"a"}, {'a'}, nullptr},
      {{}, {}, "one letter"},
      {{"ww"}, {}, "one letter"},
      {{"w", "i32:x"}, {}, "i32 takes a whole number"},
      {{"w", "i32:2147483648"}, {}, "i32 takes a whole number"},
      {{"w", "u8:256"}, {}, "u8 takes a whole number from 0 to 255"},
      {{"w", "i8:128"}, {}, "i8 takes"},
      {{"w", "u8:"}, {}, "u8 takes"},
      {{"w", "300"}, {}, "is none of"},
      {{"w", "f32:1"}, {}, "is none of"},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto bytes = tev::host::ParseMessageArgs(c.args, &error);
    if (c.error == nullptr) {
      ASSERT_TRUE(bytes.has_value()) << error;
      EXPECT_EQ(*bytes, c.bytes);
    } else {
      EXPECT_FALSE(bytes.has_value());
      // Only a fragment of the message is compared, so its wording around that fragment may
      // change.
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST_F(BridgeScriptTest, MsgReachesTheBridgeThroughTheEntryPoint) {
  // Gold is compared with the amount at the start, so the test does not depend on what the fixture
  // gives the player.
  const int gold = manager_->GetGold();
  std::string error;
  EXPECT_TRUE(tev::host::RunMsgCommand({"w", "i32:300"}, &error)) << error;
  EXPECT_EQ(manager_->GetGold(), gold + 300);
  EXPECT_TRUE(log_.Contains("Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayMessage"));
  EXPECT_FALSE(tev::host::RunMsgCommand({"w", "bad"}, &error));
  // Unchanged gold shows that a command whose arguments do not parse sends nothing.
  EXPECT_EQ(manager_->GetGold(), gold + 300);
}

TEST_F(BridgeScriptTest, EntryCallsByShortNameWithTypedArguments) {
  std::string error;
  EXPECT_TRUE(tev::host::RunEntryCommand({"doneAppName", "Tevalon"}, &error)) << error;
  EXPECT_EQ(manager_->appName, "Tevalon");
  // The argument is two quote characters, the script's way to write an empty text; the name set
  // just above must be cleared by it.
  EXPECT_TRUE(tev::host::RunEntryCommand({"doneAppName", "\"\""}, &error)) << error;
  EXPECT_EQ(manager_->appName, "");
  EXPECT_TRUE(tev::host::RunEntryCommand({"doneGooPlayGameStart", "a|b|c|d", "40", "1"}, &error));
  EXPECT_TRUE(Network()->enemyDisconnected);
  // This entry point takes a letter and typed fields, as the msg command does, instead of one
  // plain text.
  EXPECT_TRUE(tev::host::RunEntryCommand({"doneGooPlayMessage", "w", "i32:5"}, &error));
  EXPECT_TRUE(tev::host::RunEntryCommand({"GoldRwdVdAdEnd"}, &error));

  const struct {
    std::vector<std::string> args;
    const char* error;
  } refused[] = {
      {{}, "name an entry point"},
      {{"doneNothing"}, "no entry point \"doneNothing\""},
      {{"doneAppName"}, "takes 1 arguments"},
      {{"GoldRwdVdAdEnd", "x"}, "takes 0 arguments"},
      {{"doneCountryCode", "ten"}, "argument 1 of doneCountryCode is an int"},
      {{"doneGooPlayGameStart", "a", "40", "99999999999"}, "argument 3"},
  };
  for (const auto& c : refused) {
    // Cleared for each case, so a message left by the one before cannot satisfy the search.
    error.clear();
    EXPECT_FALSE(tev::host::RunEntryCommand(c.args, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST_F(BridgeScriptTest, EveryEntryPointOfTheProtocolCanBeRunFromAScript) {
  for (const HostProtocol::EntryPoint& entry : HostProtocol::kEntryPoints) {
    // Too many arguments for any of them: refused, but known by its name and argument list.
    std::string error;
    // The call must be refused for its arguments, after the name is found, so the loop covers the
    // whole table without running the entry points.
    EXPECT_FALSE(
        tev::host::RunEntryCommand({entry.name, "1", "2", "3", "4", "5", "6", "7", "8"}, &error));
    EXPECT_EQ(error.find("cannot be run"), std::string::npos) << error;
    EXPECT_EQ(error.find("no entry point"), std::string::npos) << error;
  }
}

}  // namespace

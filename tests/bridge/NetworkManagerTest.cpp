/*
 * Checks what the game sends to the host through NetworkManager. A send is logged and becomes a
 * doJniMessage call whose first argument is the message code, followed by ints, a text or a block
 * of bytes. The fixture's host_ records those calls and log_ the lines, so the tests compare both
 * with values written out here. One test also walks the protocol's own table, which ties its rows
 * to the operations that send them.
 */
#include "bridge/NetworkManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "bridge/HostProtocol.h"
#include "state/FileManager.h"
#include "tests/support/StateFixture.h"

namespace {

using NetworkManagerTest = StateTest;

NetworkManager* Network() {
  return NetworkManager::GetInstance();
}

// The int form always has four numbers: the two given here are filled up with zeros, so 23 and 4
// leave as 23 4 0 0.
TEST_F(NetworkManagerTest, EachFormCallsItsHostSignatureAndLogs) {
  Network()->SendInterMsg(23, 4);
  Network()->SendInterMsg(93, std::string("héllo"));
  signed char bytes[HostProtocol::kByteMessageSize];
  // The bytes run 0, -1, -2 down to -31, so a wrong order or a mishandled sign would show.
  for (size_t i = 0; i < HostProtocol::kByteMessageSize; ++i)
    bytes[i] = static_cast<signed char>(-i);
  Network()->SendInterMsg(51, bytes);

  const auto calls = host_.CallsTo("doJniMessage");
  ASSERT_EQ(calls.size(), 3u);
  for (const auto& call : calls) EXPECT_EQ(call.cls, "com/quenlar/tevalon/NetworkJNI");
  EXPECT_EQ(calls[0].signature, "(IIII)V");
  EXPECT_EQ(calls[0].args,
            (std::vector<tev::JavaValue>{int32_t{23}, int32_t{4}, int32_t{0}, int32_t{0}}));
  EXPECT_EQ(calls[1].signature, "(ILjava/lang/String;)V");
  EXPECT_EQ(calls[1].args, (std::vector<tev::JavaValue>{int32_t{93}, std::string("héllo")}));
  EXPECT_EQ(calls[2].signature, "(I[B)V");
  // Argument 0 is the code and argument 1 the payload, which the host side holds as unsigned
  // bytes.
  const auto& sent = std::get<std::vector<uint8_t>>(calls[2].args[1]);
  ASSERT_EQ(sent.size(), 32u);
  EXPECT_EQ(sent[0], 0);
  // The signed -31 reads as 225 once unsigned; the bits are the same.
  EXPECT_EQ(sent[31], 256 - 31);

  // The byte form logs its code but not its contents, while the other two log their values as
  // well.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"NetworkManager::JniMessage = 23 4 0 0",
                                                    "NetworkManager::JniMessage(String) = 93 héllo",
                                                    "NetworkManager::JniMessage(Byte) = 51"}));
}

// The method can be missing in two ways: there is no backend at all, or the backend does not
// declare this signature. Both must return without a call.
TEST_F(NetworkManagerTest, MissingHostMethodSendsNothing) {
  tev::JavaCall::SetBackend(nullptr);
  Network()->SendGameExit();
  Network()->SendToastMessage("x");
  // The recording host has to be back before the second case; with no backend, the empty call list
  // below would prove nothing about the undeclared method.
  tev::JavaCall::SetBackend(&host_);
  host_.Undeclare("com/quenlar/tevalon/NetworkJNI", "doJniMessage", "(IIII)V");
  Network()->SendGameExit();
  EXPECT_TRUE(host_.Calls().empty());
  // The log line appears although nothing was sent, so it is no proof that the host was reached.
  EXPECT_TRUE(log_.Contains("NetworkManager::JniMessage = 28 0 0 0"));
}

TEST_F(NetworkManagerTest, EveryOperationSendsItsCode) {
  // The wire values written out, so a changed code in the protocol's table shows here.
  struct Case {
    // Must be spelled as in the protocol's table, because the second loop finds the case by this
    // name.
    const char* operation;
    std::function<void()> send;
    // Null where the message holds a random value; the first loop then skips the case, but the
    // second still checks its form and code.
    const char* message;
  } cases[] = {
      {"SendMultiplay", [] { Network()->SendMultiplay(); }, "20 0 0 0"},
      {"SendMultiplay_MapIndex", [] { Network()->SendMultiplay_MapIndex(); }, nullptr},  // below
      {"SendGameStandby", [] { Network()->SendGameStandby(); }, "22 0 0 0"},
      {"SendGameRemainBlock", [] { Network()->SendGameRemainBlock(3); }, "23 3 0 0"},
      {"SendGameRematch", [] { Network()->SendGameRematch(); }, "27 0 0 0"},
      {"SendGameExit", [] { Network()->SendGameExit(); }, "28 0 0 0"},
      {"SendGameStartRematch", [] { Network()->SendGameStartRematch(); }, "29 0 0 0"},
      {"SendUUID", [] { Network()->SendUUID("C730FA3B613A"); }, "35 C730FA3B613A"},
      {"SendAppName", [] { Network()->SendAppName(); }, "36 0 0 0"},
      {"SendAppVersion", [] { Network()->SendAppVersion(); }, "37 0 0 0"},
      {"SendSignIn", [] { Network()->SendSignIn(); }, "40 0 0 0"},
      {"SendSignOut", [] { Network()->SendSignOut(); }, "41 0 0 0"},
      {"SendGooglePlaySave", [] { Network()->SendGooglePlaySave("{}"); }, "42 {}"},
      {"SendGooglePlayLoad", [] { Network()->SendGooglePlayLoad(); }, "43 0 0 0"},
      {"SendCharge", [] { Network()->SendCharge(4); }, "51 4 0 0"},
      {"SendReward", [] { Network()->SendReward(); }, "53 0 0 0"},
      {"SendInvatefriends", [] { Network()->SendInvatefriends(); }, "60 0 0 0"},
      {"SendInvates", [] { Network()->SendInvates(); }, "61 0 0 0"},
      {"SendLeaderboards", [] { Network()->SendLeaderboards(); }, "70 0 0 0"},
      {"SendAchivements", [] { Network()->SendAchivements(); }, "71 0 0 0"},
      {"SendLeaderboardRecode", [] { Network()->SendLeaderboardRecode(leaderboardScore, 250); },
       "77 2 250 0"},
      {"SendAchievementRecode", [] { Network()->SendAchievementRecode(achievementClearCount, 12); },
       "78 3 12 0"},
      {"SendFacebook", [] { Network()->SendFacebook(); }, "90 0 0 0"},
      {"SendYoutube", [] { Network()->SendYoutube(); }, "91 0 0 0"},
      {"SendShare", [] { Network()->SendShare(); }, "92 0 0 0"},
      {"SendToastMessage", [] { Network()->SendToastMessage("no gold"); }, "93 no gold"},
      {"SendQuickToastMessage", [] { Network()->SendQuickToastMessage("quick"); }, "94 quick"},
      {"SendReview", [] { Network()->SendReview("com.example.game"); }, "102 com.example.game"},
      {"SendMoreGame", [] { Network()->SendMoreGame(); }, "103 0 0 0"},
      {"SendHelp", [] { Network()->SendHelp(); }, "118 0 0 0"},
  };
  for (const Case& c : cases) {
    if (c.message == nullptr) continue;
    // Without clearing, the messages of earlier cases would still be in the list compared below.
    host_.ClearCalls();
    c.send();
    EXPECT_EQ(SentMessages(), std::vector<std::string>{c.message});
  }
  // Every row of the protocol's table is sent by its operation, in its form.
  for (const HostProtocol::OutgoingMessage& row : HostProtocol::kOutgoingMessages) {
    // The search goes from the table to the cases, so a row added to the protocol without a case
    // here fails. The string_view makes it compare the characters, not the pointers.
    const auto* c = std::find_if(std::begin(cases), std::end(cases), [&row](const Case& c) {
      return std::string_view(c.operation) == row.operation;
    });
    // Has to stop the test, since the lines below use c and the end of the array is not a case.
    ASSERT_NE(c, std::end(cases)) << row.operation;
    host_.ClearCalls();
    c->send();
    // Also has to stop the test, because the checks below index the first call.
    ASSERT_EQ(host_.Calls().size(), 1u) << row.operation;
    EXPECT_EQ(host_.Calls()[0].signature, HostProtocol::MethodOfForm(row.form).signature)
        << row.operation;
    // The code is made an int32_t so that it is compared as the same kind of value as the recorded
    // argument.
    EXPECT_EQ(host_.Calls()[0].args.at(0), tev::JavaValue(int32_t{row.code})) << row.operation;
  }
}

// Both ends count, so 61 maps from 25 to 85 are allowed. The draw is random: 200 tries make a
// wrong bound likely to show, not certain.
TEST_F(NetworkManagerTest, MatchMapIsDrawnFromTheMatchRange) {
  for (int i = 0; i < 200; ++i) Network()->SendMultiplay_MapIndex();
  ASSERT_EQ(host_.Calls().size(), 200u);
  for (const auto& call : host_.CallsTo("doJniMessage")) {
    EXPECT_EQ(std::get<int32_t>(call.args[0]), 21);
    const int map = std::get<int32_t>(call.args[1]);
    EXPECT_TRUE(map >= 25 && map <= 85) << map;
  }
}

TEST_F(NetworkManagerTest, CloudSaveCarriesTheCurrentRecord) {
  MainManager* manager = InitPlayer();
  // A new player starts with 100 gold here, hence the 123 expected below.
  manager->AddGold(23);
  Network()->SendGooglePlaySave();
  // The form without an argument takes its text from the current user. The list holds this one
  // message, so AddGold sent nothing itself.
  EXPECT_EQ(SentMessages(),
            std::vector<std::string>{
                "42 " + FileManager::GetInstance()->ParseUserFile_ToStr(manager->GetUser())});
  // The comparison above uses the same writer on both sides; the literal shows that the new gold
  // is really in the text.
  EXPECT_NE(SentMessages()[0].find(R"("gold":123)"), std::string::npos);
}

TEST_F(NetworkManagerTest, AdCallsSendNothing) {
  Network()->SendInit();
  Network()->SendShowMidAd();
  Network()->SendHideMidAd();
  Network()->SendShowBarAd();
  Network()->SendHideBarAd();
  Network()->SendFullAd();
  Network()->SendRewardAd();
  // One check covers all seven calls, so a failure does not tell which of them reached the host.
  EXPECT_TRUE(host_.Calls().empty());
}

}  // namespace

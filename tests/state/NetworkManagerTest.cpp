/*
 * Checks what NetworkManager hands to the Java side, using the fixture's recording host in place
 * of a real one. One test looks at the raw calls, with class, signature and arguments for each of
 * the three message forms; the others compare short texts made of the code and its arguments.
 * Further tests cover an absent host, the random map range, the cloud save and the ad calls, which
 * send nothing.
 */
#include "bridge/NetworkManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "StateFixture.h"
#include "state/FileManager.h"

namespace {

using NetworkManagerTest = StateTest;

NetworkManager* Network() {
  return NetworkManager::GetInstance();
}

TEST_F(NetworkManagerTest, EachFormCallsItsHostSignatureAndLogs) {
  // The integer form takes up to three values after the code, and those left out arrive as 0.
  Network()->SendInterMsg(23, 4);
  Network()->SendInterMsg(93, std::string("héllo"));
  signed char bytes[NetworkManager::kByteMessageSize];
  // Negative values show that the bytes pass through with their bits unchanged. The last one, -31,
  // is read back as the unsigned value 225, which is 256 - 31.
  for (int i = 0; i < NetworkManager::kByteMessageSize; ++i)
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
  const auto& sent = std::get<std::vector<uint8_t>>(calls[2].args[1]);
  ASSERT_EQ(sent.size(), 32u);
  EXPECT_EQ(sent[0], 0);
  EXPECT_EQ(sent[31], 256 - 31);

  // The byte form logs only its code, not the content.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{"NetworkManager::JniMessage = 23 4 0 0",
                                                    "NetworkManager::JniMessage(String) = 93 héllo",
                                                    "NetworkManager::JniMessage(Byte) = 51"}));
}

TEST_F(NetworkManagerTest, MissingHostMethodSendsNothing) {
  // First there is no backend at all, then a backend that lacks the wanted method. Both must be
  // survived without a call reaching the host.
  tev::JavaCall::SetBackend(nullptr);
  Network()->SendGameExit();
  Network()->SendToastMessage("x");
  // The recording host has to be back in place before the second half, or that would only repeat
  // the case without a backend.
  tev::JavaCall::SetBackend(&host_);
  host_.Undeclare("com/quenlar/tevalon/NetworkJNI", "doJniMessage", "(IIII)V");
  Network()->SendGameExit();
  EXPECT_TRUE(host_.Calls().empty());
  // The message is logged even though it can't be delivered, so the log shows what the game tried
  // to send.
  EXPECT_TRUE(log_.Contains("NetworkManager::JniMessage = 28 0 0 0"));
}

// Pins the number of each operation, which the Java side has to know by the same value. Numeric
// messages always show three values after the code, text messages just the text. The two constants
// used here stand for leaderboard 2 and achievement 3.
TEST_F(NetworkManagerTest, EveryOperationSendsItsCode) {
  struct Case {
    std::function<void()> send;
    const char* message;
  } cases[] = {
      {[] { Network()->SendMultiplay(); }, "20 0 0 0"},
      {[] { Network()->SendGameStandby(); }, "22 0 0 0"},
      {[] { Network()->SendGameRemainBlock(3); }, "23 3 0 0"},
      {[] { Network()->SendGameRematch(); }, "27 0 0 0"},
      {[] { Network()->SendGameExit(); }, "28 0 0 0"},
      {[] { Network()->SendGameStartRematch(); }, "29 0 0 0"},
      {[] { Network()->SendUUID("C730FA3B613A"); }, "35 C730FA3B613A"},
      {[] { Network()->SendAppName(); }, "36 0 0 0"},
      {[] { Network()->SendAppVersion(); }, "37 0 0 0"},
      {[] { Network()->SendSignIn(); }, "40 0 0 0"},
      {[] { Network()->SendSignOut(); }, "41 0 0 0"},
      {[] { Network()->SendGooglePlaySave("{}"); }, "42 {}"},
      {[] { Network()->SendGooglePlayLoad(); }, "43 0 0 0"},
      {[] { Network()->SendCharge(4); }, "51 4 0 0"},
      {[] { Network()->SendReward(); }, "53 0 0 0"},
      {[] { Network()->SendInvatefriends(); }, "60 0 0 0"},
      {[] { Network()->SendInvates(); }, "61 0 0 0"},
      {[] { Network()->SendLeaderboards(); }, "70 0 0 0"},
      {[] { Network()->SendAchivements(); }, "71 0 0 0"},
      {[] { Network()->SendLeaderboardRecode(leaderboardScore, 250); }, "77 2 250 0"},
      {[] { Network()->SendAchievementRecode(achievementClearCount, 12); }, "78 3 12 0"},
      {[] { Network()->SendFacebook(); }, "90 0 0 0"},
      {[] { Network()->SendYoutube(); }, "91 0 0 0"},
      {[] { Network()->SendShare(); }, "92 0 0 0"},
      {[] { Network()->SendToastMessage("no gold"); }, "93 no gold"},
      {[] { Network()->SendQuickToastMessage("quick"); }, "94 quick"},
      {[] { Network()->SendReview("com.example.game"); }, "102 com.example.game"},
      {[] { Network()->SendMoreGame(); }, "103 0 0 0"},
      {[] { Network()->SendHelp(); }, "118 0 0 0"},
  };
  for (const Case& c : cases) {
    // Cleared before each operation, so the comparison also proves that it sends exactly one
    // message.
    host_.ClearCalls();
    c.send();
    EXPECT_EQ(SentMessages(), std::vector<std::string>{c.message});
  }
}

TEST_F(NetworkManagerTest, MatchMapIsDrawnFromTheMatchRange) {
  // The count is checked first; without it, the loop over the calls would pass even if nothing had
  // been sent.
  for (int i = 0; i < 200; ++i) Network()->SendMultiplay_MapIndex();
  ASSERT_EQ(host_.Calls().size(), 200u);
  for (const auto& call : host_.CallsTo("doJniMessage")) {
    EXPECT_EQ(std::get<int32_t>(call.args[0]), 21);
    const int map = std::get<int32_t>(call.args[1]);
    // The same range, 25 to 85 inclusive, as GetMultiMapRandomNum gives.
    EXPECT_TRUE(map >= 25 && map <= 85) << map;
  }
}

TEST_F(NetworkManagerTest, CloudSaveCarriesTheCurrentRecord) {
  MainManager* manager = InitPlayer();
  manager->AddGold(23);
  // Without an argument the current record is turned into text and sent; the table above covers
  // the form that is given its text.
  Network()->SendGooglePlaySave();
  EXPECT_EQ(SentMessages(),
            std::vector<std::string>{
                "42 " + FileManager::GetInstance()->ParseUserFile_ToStr(manager->GetUser())});
  // 100 gold at the start plus 23. The comparison above builds its expectation with the same
  // function that writes records, so this checks the content on its own.
  EXPECT_NE(SentMessages()[0].find(R"("gold":123)"), std::string::npos);
}

// These calls exist but must stay silent: no message of any form may reach the host.
TEST_F(NetworkManagerTest, AdCallsSendNothing) {
  Network()->SendInit();
  Network()->SendShowMidAd();
  Network()->SendHideMidAd();
  Network()->SendShowBarAd();
  Network()->SendHideBarAd();
  Network()->SendFullAd();
  Network()->SendRewardAd();
  EXPECT_TRUE(host_.Calls().empty());
}

}  // namespace

// The lettered messages: what the bridge does with each before the listeners, the length
// check, and the listener registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "audio/AudioManager.h"
#include "bridge/entry/EntryPoints.h"
#include "state/MetaInfo.h"
#include "tests/support/BridgeFixture.h"

namespace {

using ReceiveInterMsgTest = BridgeTest;

TEST_F(ReceiveInterMsgTest, ShortMessagesAreDroppedBeforeAnyoneActs) {
  // Registered before the loop, so the check for silence at the end covers every case and the null
  // message.
  const RecordingListener listener;
  const int gold = manager_->GetGold();
  const struct {
    std::vector<signed char> bytes;
    const char* logged;
  } cases[] = {
      {{}, "empty message dropped"},
      {{'w', 0, 1}, "message w dropped, 3 of 5 bytes"},
      {{'e', 0, 0, 0}, "message e dropped, 4 of 5 bytes"},
      {{'p'}, "message p dropped, 1 of 2 bytes"},
      {{'x'}, "message x dropped, 1 of 2 bytes"},
      {{'z'}, "message z dropped, 1 of 2 bytes"},
      {{'c'}, "message c dropped, 1 of 2 bytes"},
  };
  for (const auto& c : cases) {
    // Cleared in each round, so the single line expected below belongs to this message alone.
    log_.Clear();
    // Calls the bridge directly with the exact size, which the length check compares with what the
    // letter needs: 'w' with two more bytes is 3 of 5.
    Network()->ReceiveInterMsg(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(log_.Lines().size(), 1u) << c.logged;
    EXPECT_TRUE(log_.Contains(c.logged)) << c.logged;
  }
  // A length of 5 would be enough for any letter, so here the null pointer itself has to be
  // noticed.
  Network()->ReceiveInterMsg(nullptr, 5);
  EXPECT_EQ(listener.Heard(), "");
  EXPECT_EQ(manager_->GetGold(), gold);
  EXPECT_TRUE(host_.Calls().empty());
}

TEST_F(ReceiveInterMsgTest, ListenersHearEveryMessageInKeyOrderWithTheSameBytes) {
  std::vector<std::pair<tev::Ref*, std::string>> calls;
  tev::RefPtr<tev::Node> keys[] = {tev::Node::Create(), tev::Node::Create(), tev::Node::Create()};
  for (const auto& key : keys) {
    tev::Ref* ref = key.Get();
    Network()->PushRefreshCallback(ref, [ref, &calls](const HostProtocol::HostMessage& message) {
      // Reads the bytes as a C string although the message below lists no closing zero, so the
      // bridge must hand listeners bytes that end in one.
      calls.emplace_back(ref, reinterpret_cast<const char*>(message.Bytes()));
    });
  }
  Receive({'q', 'h', 'i'});  // unknown to the bridge, still for the listeners
  for (const auto& key : keys) Network()->PopRefreshCallback(key.Get());

  ASSERT_EQ(calls.size(), 3u);
  // The order is that of the keys' addresses, not of registration, so no screen can count on being
  // called before another.
  EXPECT_LT(calls[0].first, calls[1].first);
  EXPECT_LT(calls[1].first, calls[2].first);
  for (const auto& call : calls) EXPECT_EQ(call.second, "qhi");
  EXPECT_TRUE(log_.Contains("NetworkManager::ReceiveGooglePlayMsg = q, h"));
}

TEST_F(ReceiveInterMsgTest, TextsEndInsideTheMessageEvenWithoutTheirZero) {
  size_t textLength = 0;
  const tev::RefPtr<tev::Node> key = tev::Node::Create();
  Network()->PushRefreshCallback(key.Get(), [&](const HostProtocol::HostMessage& message) {
    // The payload is used without a null check because 'c' is the only message sent while this
    // listener is registered.
    textLength = std::strlen(message.Get<HostProtocol::kMatchStart>()->text);
  });
  // After the letter and the map byte come two characters and no zero; strlen must stop at 2 and
  // not run on past the message.
  Receive({'c', 40, 'a', 'b'});
  Network()->PopRefreshCallback(key.Get());
  EXPECT_EQ(textLength, 2u);
}

TEST_F(ReceiveInterMsgTest, FirstRegistrationWinsAndUnknownKeysPopQuietly) {
  const tev::RefPtr<tev::Node> key = tev::Node::Create();
  std::string heard;
  Network()->PushRefreshCallback(key.Get(),
                                 [&](const HostProtocol::HostMessage&) { heard += "first "; });
  // A second callback for a key that is still registered is ignored and does not replace the
  // first. To change a callback, pop the key first.
  Network()->PushRefreshCallback(key.Get(),
                                 [&](const HostProtocol::HostMessage&) { heard += "second "; });
  const tev::RefPtr<tev::Node> stranger = tev::Node::Create();
  // Popping a key that was never registered must leave the others in place: the message after it
  // is still heard.
  Network()->PopRefreshCallback(stranger.Get());
  Receive({'a'});
  Network()->PopRefreshCallback(key.Get());
  // Sent after the pop, so a listener that was still registered would make the text "first first
  // ".
  Receive({'a'});
  EXPECT_EQ(heard, "first ");
}

// A screen that goes away while the listeners are called is not called afterwards, and one
// that unregisters itself finishes its call.
TEST_F(ReceiveInterMsgTest, AListenerRemovedDuringTheWalkIsNotCalled) {
  tev::RefPtr<tev::Node> nodes[] = {tev::Node::Create(), tev::Node::Create()};
  // Listeners are called in the order of their keys' addresses, so sorting the two nodes decides
  // which callback runs first and can remove the other before its turn.
  tev::Ref* lower = std::min(nodes[0].Get(), nodes[1].Get());
  tev::Ref* higher = std::max(nodes[0].Get(), nodes[1].Get());
  std::string heard;
  Network()->PushRefreshCallback(lower, [&, lower, higher](const HostProtocol::HostMessage&) {
    Network()->PopRefreshCallback(higher);
    // The callback removes itself and then still uses what it captured, so the registry has to
    // keep the function alive until the call returns.
    Network()->PopRefreshCallback(lower);
    heard += "lower ";
  });
  Network()->PushRefreshCallback(higher,
                                 [&](const HostProtocol::HostMessage&) { heard += "higher "; });
  Receive({'a'});
  // The second message shows that both removals last; otherwise "lower " would be heard twice.
  Receive({'a'});
  EXPECT_EQ(heard, "lower ");
}

TEST_F(ReceiveInterMsgTest, GoldIsGrantedOnlyForPositiveAmounts) {
  const struct {
    // Plain ints, because 0xFF does not fit a signed char and braces would reject it as narrowing.
    std::initializer_list<int> bytes;
    int granted;
  } cases[] = {
      {{'w', 0x00, 0x00, 0x01, 0x2C}, 300},
      {{'w', 0xFF, 0xFF, 0xFF, 0xFF}, 0},  // minus one
      {{'w', 0, 0, 0, 0}, 0},
      {{'w', 0x80, 0, 0, 0}, 0},  // the lowest int
  };
  for (const auto& c : cases) {
    // A new listener for each case, so that it has heard one "w" and not those of earlier cases.
    // It hears the message even when no gold is granted.
    const RecordingListener listener;
    const int before = manager_->GetGold();
    host_.ClearCalls();
    Receive(c.bytes);
    EXPECT_EQ(manager_->GetGold(), before + c.granted);
    EXPECT_EQ(listener.Heard(), "w");
    const auto messages = SentMessages();
    // The upload has to come first among the messages of a grant.
    const bool uploaded = !messages.empty() && messages[0].rfind("42 ", 0) == 0;
    EXPECT_EQ(uploaded, c.granted > 0);
    if (c.granted > 0) {
      // The uploaded record already holds the new total, so the gold must be added before the save
      // is sent.
      EXPECT_NE(messages[0].find("\"gold\":" + std::to_string(before + c.granted)),
                std::string::npos);
      EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                              [](const std::string& m) { return m.rfind("77 ", 0) == 0; }));
    }
  }
}

TEST_F(ReceiveInterMsgTest, PurchasesGrantValidPacksOnly) {
  // The payload byte of 'z' is the index of the pack, and the first entry of its grant list is the
  // gold.
  const int packGold = MetaInfo::GetInstance()->inappList[0].grantList[0];
  const int before = manager_->GetGold();
  Receive({'z', 0});
  EXPECT_EQ(manager_->GetGold(), before + packGold);
  EXPECT_TRUE(log_.Contains("PURCHASE : 0"));
  // 0xFF arrives as the signed byte -1, so the index needs a check at both ends: this message goes
  // below the list and the next one, 100, above it. The log line with -1 shows that the number is
  // logged even when nothing is granted.
  Receive({'z', 0xFF});
  Receive({'z', 100});
  EXPECT_EQ(manager_->GetGold(), before + packGold);
  EXPECT_TRUE(log_.Contains("PURCHASE : -1"));
}

TEST_F(ReceiveInterMsgTest, SignInReportsProgressOnceStarted) {
  Receive({'p', 1});
  EXPECT_TRUE(Network()->signedIn);
  EXPECT_TRUE(log_.Contains("Sign In"));
  const auto messages = SentMessages();
  // Looks for the code anywhere in the list, so the order of the messages sent on sign-in is left
  // open.
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.rfind("78 ", 0) == 0; }));
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
                          [](const std::string& m) { return m.rfind("77 ", 0) == 0; }));

  // Without this the messages of the sign-in would still be there and the check for no calls would
  // fail.
  host_.ClearCalls();
  Receive({'p', 0});
  EXPECT_FALSE(Network()->signedIn);
  EXPECT_TRUE(log_.Contains("Sign Out"));
  EXPECT_TRUE(host_.Calls().empty());

  // The bridge's own rule; entry points before start-up wait for it (EntryPointsTest).
  manager_->isInitialized = false;
  const signed char signIn[] = {'p', 1};
  // Goes straight to the bridge, as an entry point would hold the call back. The sign-in is still
  // recorded before start-up; only the messages to the host are left out.
  Network()->ReceiveInterMsg(signIn, 2);
  manager_->isInitialized = true;
  EXPECT_TRUE(Network()->signedIn);
  EXPECT_TRUE(host_.Calls().empty());
}

TEST_F(ReceiveInterMsgTest, HostSilenceBlocksSoundUntilLifted) {
  AudioManager* audio = AudioManager::GetInstance();
  Receive({'x', 0});
  // playEff returns -1 when it plays nothing, so the same effect asked for twice shows the block
  // and its end.
  EXPECT_EQ(audio->playEff("1"), -1);
  Receive({'x', 1});
  EXPECT_NE(audio->playEff("1"), -1);
}

TEST_F(ReceiveInterMsgTest, MapIndexUploadAndReloadRequests) {
  Receive({'b'});
  Receive({'s'});
  const auto messages = SentMessages();
  ASSERT_EQ(messages.size(), 2u);
  // Skips the three characters "21 " and reads the map number after them. The bounds below are
  // inclusive, so either end of the range is a valid map.
  const int map = std::stoi(messages[0].substr(3));
  EXPECT_EQ(messages[0].substr(0, 3), "21 ");
  EXPECT_GE(map, MetaInfo::GetInstance()->multiMapMin);
  EXPECT_LE(map, MetaInfo::GetInstance()->multiMapMax);
  EXPECT_EQ(messages[1].substr(0, 3), "42 ");

  // Changes the file without telling the manager, so a gold of 1234 can only come from reading it
  // again.
  WriteFile("userInfo.json", R"({"saveCount":9,"gold":1234,"itemList":[0,0,0],"score":[0,0]})");
  const RecordingListener listener;
  Receive({'r'});
  EXPECT_EQ(manager_->GetGold(), 1234);
  EXPECT_EQ(listener.Heard(), "r");
}

// A reload before start-up once made a default record, which the gold, purchase, upload and
// saved-game messages after it then changed, wrote and uploaded. (The entry points hold such
// calls until start-up; this is the bridge's own rule beneath them.)
TEST_F(ReceiveInterMsgTest, NothingBeforeStartUpCreatesChangesOrUploadsARecord) {
  const int gold = manager_->GetGold();
  // Keeps the address of the record, so the comparison below also notices a reload that put a new
  // object with equal values in its place.
  const UserInfo* record = manager_->GetUser();
  manager_->isInitialized = false;
  const RecordingListener listener;
  for (const std::vector<signed char>& message :
       std::vector<std::vector<signed char>>{{'r'}, {'w', 0, 0, 1, 0x2C}, {'z', 0}, {'s'}}) {
    // Passes by the entry points, which would keep these calls until start-up and hide the rule
    // tested here.
    Network()->ReceiveInterMsg(message.data(), message.size());
  }
  // With a count of 99 this saved game would pass as newer, so only the start-up rule can refuse
  // it.
  Network()->ReceiveDataLoad(R"({"saveCount":99,"gold":5,"itemList":[0,0,0],"score":[0,0]})");
  manager_->isInitialized = true;

  EXPECT_EQ(manager_->GetUser(), record);
  EXPECT_EQ(manager_->GetGold(), gold);
  EXPECT_FALSE(FileExists("userInfo.json"));
  EXPECT_TRUE(host_.Calls().empty());
  EXPECT_EQ(listener.Heard(), "rwzs");  // listeners still hear every message
  // Each refusal names its request. "300 gold" is 1 * 256 + 44 from the bytes above, so the amount
  // is read before the message is turned away.
  for (const char* what : {"reload", "300 gold", "purchase 0", "upload", "saved game"}) {
    EXPECT_TRUE(
        log_.Contains(std::string("NetworkManager : ") + what + " before start-up, ignored"))
        << what;
  }
}

}  // namespace

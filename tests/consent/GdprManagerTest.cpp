// The start-up consent check: the device's country against the list, and the IP lookup of a
// country the host does not know, against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "bridge/HostProtocol.h"
#include "consent/GdprManager.h"
#include "engine/base/Director.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/JavaCall.h"
#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/FrameSteps.h"
#include "tests/support/HostMethods.h"
#include "tests/support/LoopbackServer.h"

namespace {

// The check needs no scene and no player: frames of the headless director, a recording host
// that reports the country, an in-memory settings store and the lookup server.
class GdprTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tev::Director::GetInstance()->Reset();
    tev::JavaCall::SetBackend(&host_);
    tev::SetSettingsStore(&store_);
    SetHostCountry("KR");
    server_.Http().Post("/ip", [this](const httplib::Request&, httplib::Response& response) {
      ++lookups_;
      if (replyDelay_.count() > 0) server_.SleepUnlessStopping(replyDelay_);
      ++answered_;
      response.status = replyStatus_;
      response.set_content(reply_, "text/plain");
    });
    ASSERT_TRUE(server_.Start());
    GdprManager::SetIpCheckAddress(server_.Url("/ip"));
  }
  void TearDown() override {
    GdprManager::SetIpCheckAddress("-IpCheckUrl-");
    // Replies still in flight find no manager.
    GdprManager::purgeGdprManager();
    // Handlers still asleep touch the fixture's members: they end while those are alive.
    server_.Stop();
    StepUntilRepliesArrived(10.0);
    tev::SetSettingsStore(nullptr);
    tev::JavaCall::SetBackend(nullptr);
    tev::Director::GetInstance()->Reset();
  }

  void SetHostCountry(const std::string& country) {
    const HostProtocol::HostMethod& method = HostProtocol::kGdprGetCountry;
    host_.Declare(method.cls, method.name, method.signature, country);
  }
  static bool StepUntilRepliesArrived(double seconds = 5.0) {
    return StepUntil([] { return tev::HttpClient::GetInstance().PendingCount() == 0; }, seconds);
  }

  // A start of the game: a new manager, its check, and the lookup's reply if there is one.
  bool Start(const std::string& country) {
    SetHostCountry(country);
    GdprManager::purgeGdprManager();
    const bool open = GdprManager::getInstance()->checkGdprOn();
    EXPECT_TRUE(StepUntil([] { return !GdprManager::getInstance()->ipCheckWaiting; }, 10.0));
    return open;
  }

  static GdprManager* Gdpr() { return GdprManager::getInstance(); }
  bool Settled() const { return !store_.GetBool("GDPR_CHECK_ON", true); }

  tev::RecordingJavaBackend host_;
  tev::SettingsStore store_;
  tev::LogCapture log_;
  std::atomic<int> lookups_{0};
  std::atomic<int> answered_{0};
  std::string reply_ = "N";
  int replyStatus_ = 200;
  std::chrono::milliseconds replyDelay_{0};
  LoopbackServer server_;  // last: its handlers read the members above
};

TEST_F(GdprTest, ListedCountriesKeepConsentOpenAndOthersSettleIt) {
  const struct {
    const char* country;
    bool listed;
  } cases[] = {{"DE", true}, {"de", true}, {"NO", true}, {"GBR", true}, {"gb-x", true},
               {"D", false}, {"KR", false}, {"US", false}, {"DEU", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.country);
    store_.SetBool("GDPR_CHECK_ON", true);
    Start(c.country);
    EXPECT_EQ(Gdpr()->isEu, c.listed);
    EXPECT_FALSE(Gdpr()->countryUnknown);
    EXPECT_EQ(Settled(), !c.listed);
    EXPECT_EQ(Gdpr()->getCountry(), c.country);
    EXPECT_FALSE(Gdpr()->getGdprAgree());
  }
  EXPECT_EQ(lookups_, 0) << "a known country needs no lookup";
}

TEST_F(GdprTest, UnknownCountryIsLookedUpAndTheReplyDecides) {
  const struct {
    const char* country;
    std::string reply;
    int status;
    bool settled;
  } cases[] = {
      {"null", "N", 200, true},   {"NULL", "no", 200, true}, {"", "", 200, true},
      {"Null", "y", 200, false},  {"null", "Yes", 200, false},
      {"null", "N", 500, false},  // a failed lookup stores nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.country) + " / " + c.reply + " / " + std::to_string(c.status));
    store_.SetBool("GDPR_CHECK_ON", true);
    reply_ = c.reply;
    replyStatus_ = c.status;
    const int before = lookups_;
    EXPECT_TRUE(Start(c.country)) << "the check goes on while the lookup runs";
    EXPECT_TRUE(Gdpr()->countryUnknown);
    EXPECT_EQ(lookups_, before + 1);
    EXPECT_FALSE(Gdpr()->ipCheckTimedOut);
    EXPECT_EQ(Settled(), c.settled);
  }
}

TEST_F(GdprTest, ASettledCheckStaysSettledWhenTheCountryChanges) {
  Start("KR");
  ASSERT_TRUE(Settled());
  EXPECT_FALSE(Start("DE"));
  EXPECT_TRUE(Settled());
  EXPECT_EQ(Gdpr()->getCountry(), "DE") << "only the country is refreshed";
  EXPECT_FALSE(Start("null"));
  EXPECT_EQ(lookups_, 0);
}

TEST_F(GdprTest, ListedCountryWithoutLookupKeepsConsentOpenAtEveryStart) {
  for (int start = 0; start < 3; ++start) {
    EXPECT_TRUE(Start("DE"));
    EXPECT_FALSE(Settled());
  }
  EXPECT_FALSE(store_.Has("GDPR_AGREE"));
}

TEST_F(GdprTest, MissingHostMethodCountsAsUnknownCountry) {
  UndeclareHostMethod(host_, HostProtocol::kGdprGetCountry);
  GdprManager::purgeGdprManager();
  EXPECT_TRUE(Gdpr()->countryUnknown);
  EXPECT_EQ(Gdpr()->getCountry(), "");
}

// The one case that waits out the real three-second limit, frames paced in real time: the
// server answers after four seconds.
TEST_F(GdprTest, ALookupPastThreeSecondsTimesOutAndConsentStaysOpen) {
  replyDelay_ = std::chrono::milliseconds(4000);
  SetHostCountry("null");
  GdprManager::purgeGdprManager();
  const auto started = std::chrono::steady_clock::now();
  Gdpr()->checkGdprOn();
  ASSERT_TRUE(StepUntil([] { return Gdpr()->ipCheckTimedOut; }, 6.0, true));
  const auto timedOut = std::chrono::steady_clock::now() - started;
  EXPECT_GE(timedOut, std::chrono::milliseconds(2900));
  EXPECT_LT(timedOut, std::chrono::milliseconds(3900)) << "before the server answered";
  EXPECT_FALSE(Gdpr()->ipCheckWaiting);
  EXPECT_GE(Gdpr()->ipCheckElapsed, GdprManager::kIpCheckSeconds);
  EXPECT_TRUE(log_.Contains("timed out"));
  ASSERT_TRUE(StepUntilRepliesArrived(8.0));
  EXPECT_FALSE(Settled());
}

// Frames faster than real time: the game's three seconds pass before a reply that the server
// sends after half a second, and that reply, though it says "not under the rules", is ignored.
TEST_F(GdprTest, AReplyAfterTheLimitIsIgnored) {
  replyDelay_ = std::chrono::milliseconds(500);
  reply_ = "N";
  SetHostCountry("null");
  GdprManager::purgeGdprManager();
  Gdpr()->checkGdprOn();
  ASSERT_TRUE(StepUntil([] { return Gdpr()->ipCheckTimedOut; }, 6.0));
  ASSERT_EQ(answered_, 0) << "the server has not answered yet";
  ASSERT_TRUE(StepUntilRepliesArrived(8.0));
  EXPECT_EQ(answered_, 1);
  EXPECT_FALSE(Settled());
}

TEST_F(GdprTest, ThePlaceholderAddressSendsNothingAndLeavesConsentOpen) {
  GdprManager::SetIpCheckAddress("-IpCheckUrl-");
  EXPECT_TRUE(Start("null"));
  EXPECT_FALSE(Settled());
  EXPECT_EQ(lookups_, 0);
}

}  // namespace

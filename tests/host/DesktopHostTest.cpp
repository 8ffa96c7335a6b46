// The desktop host answering the game as the phone's host would, over frame steps.
#include "host/DesktopHost.h"

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "bridge/HostProtocol.h"
#include "cross/CrossManager.h"
#include "cross/MoreManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Label.h"
#include "state/MetaInfo.h"
#include "state/RewardedAdPopup.h"
#include "tests/support/BridgeFixture.h"

namespace {

// Runs the desktop host as the Java backend behind the game's bridge and checks what the game sees
// as frames go by. The fixture installs the host and runs an empty scene; a test then sends a
// request, either straight through CallHost or through the game's managers, advances the director
// with Step, and reads the managers, the overlay and the audio. Return values can be read at once,
// but anything the host reports back needs at least one frame step first.
constexpr int kFramesPerSecond = 60;

class FakeAdPopup : public RewardedAdPopup {
 public:
  // Only counts, so a test can tell which popup was rewarded and how often. The report comes
  // during a later Step, so a popup handed to the manager must live until then.
  void ShowRwd() override { ++rewards; }
  int rewards = 0;
};

class DesktopHostTest : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    tev::host::DesktopHost::Settings settings;
    // Differs from the "1.0.0" the manager holds before the host has answered, so the two can be
    // told apart.
    settings.appVersion = "7.7.7";
    settings.country = "DE";
    desktop_ = std::make_unique<tev::host::DesktopHost>(settings);
    tev::JavaCall::SetBackend(desktop_.get());
    scene_ = tev::Scene::Create();
    tev::Director::GetInstance()->RunWithScene(scene_);
  }
  void TearDown() override {
    // The bridge holds a plain pointer to the host, so it is cleared before the host is destroyed.
    tev::JavaCall::SetBackend(nullptr);
    desktop_.reset();
    BridgeTest::TearDown();
  }

  // A method the protocol cannot find fails the test and yields an empty JavaValue, so the empty
  // optional is never dereferenced.
  static tev::JavaValue CallHost(const HostProtocol::HostMethod& host,
                                 const std::vector<tev::JavaValue>& args = {}) {
    const auto method = HostProtocol::FindHostMethod(host);
    EXPECT_TRUE(method.has_value()) << host.cls << "." << host.name << host.signature;
    return method ? method->Call(args) : tev::JavaValue();
  }
  static void Step(float seconds) {
    // The cast drops fractions of a frame: 0.5 s gives 30 frames and 0.1 s gives 6.
    tev::Director::GetInstance()->StepFrames(static_cast<int>(seconds * kFramesPerSecond));
  }
  // Whether a tap in the middle reaches the scene's own listener.
  bool TapReachesScene() {
    bool reached = false;
    auto* listener = tev::EventListenerTouchOneByOne::Create();
    // The assignment is also the return value, so the listener claims the touch it records.
    listener->onTouchBegan = [&](tev::Touch*, tev::Event*) { return reached = true; };
    tev::EventDispatcher* events = tev::Director::GetInstance()->GetEventDispatcher();
    // Asks the director instead of using scene_, because a test may have replaced that scene.
    tev::Node* running = tev::Director::GetInstance()->GetRunningScene();
    events->AddEventListenerWithSceneGraphPriority(listener, running);
    events->Tap(tev::Vec2(360, 640));
    // The callback refers to the local flag, so the listener must be gone before this method
    // returns.
    events->RemoveEventListener(listener);
    return reached;
  }

  std::unique_ptr<tev::host::DesktopHost> desktop_;
  tev::Scene* scene_ = nullptr;
};

TEST_F(DesktopHostTest, AnswersNameAndVersionInTheNextFrame) {
  manager_->Init();
  // Init returns before the host has answered; the new values arrive with the frame step below.
  EXPECT_EQ(manager_->appVersion, "1.0.0");
  Step(1.0f / kFramesPerSecond);
  EXPECT_EQ(manager_->appName, "tevalon");
  EXPECT_EQ(manager_->appVersion, "7.7.7");
  EXPECT_EQ(CallHost(HostProtocol::kGdprGetCountry), tev::JavaValue(std::string("DE")));
}

TEST_F(DesktopHostTest, RewardedVideoCoversTheGameSilencesItAndReportsItsEnd) {
  // Kind -1 rewards the popup given to InitGold, kind 0 the one given to InitItem. Both are
  // registered in each round, so a reward sent to the wrong one shows up as well.
  const struct {
    int kind;
    int goldRewards;
    int itemRewards;
  } cases[] = {{-1, 1, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    FakeAdPopup gold;
    FakeAdPopup item;
    manager_->InitGold(&gold);
    manager_->InitItem(&item);
    CallHost(HostProtocol::kShowRewardedVideo, {int32_t{c.kind}});
    Step(0.5f);
    EXPECT_TRUE(desktop_->Overlay().IsCovering());
    // playEff gives -1 while the sound is silenced and something else once it plays again.
    EXPECT_EQ(AudioManager::GetInstance()->playEff("1"), -1);
    EXPECT_FALSE(TapReachesScene());
    // A second request while the video plays is not queued.
    CallHost(HostProtocol::kShowRewardedVideo, {int32_t{c.kind}});
    Step(3.0f);
    EXPECT_FALSE(desktop_->Overlay().IsCovering());
    EXPECT_NE(AudioManager::GetInstance()->playEff("1"), -1);
    EXPECT_TRUE(TapReachesScene());
    // Two requests were made but the expected total is one, which also shows that the second was
    // dropped.
    EXPECT_EQ(gold.rewards, c.goldRewards);
    EXPECT_EQ(item.rewards, c.itemRewards);
  }
}

TEST_F(DesktopHostTest, TheCoverFollowsASceneChangeAndStillReports) {
  FakeAdPopup gold;
  manager_->InitGold(&gold);
  CallHost(HostProtocol::kShowRewardedVideo, {int32_t{-1}});
  Step(0.5f);
  // The video is half a second in. The cover has to move to the new scene, and the end must still
  // be reported from there.
  tev::Director::GetInstance()->ReplaceScene(tev::Scene::Create());
  Step(0.5f);
  EXPECT_TRUE(desktop_->Overlay().IsCovering());
  EXPECT_FALSE(TapReachesScene());
  Step(3.0f);
  EXPECT_EQ(gold.rewards, 1);
}

TEST_F(DesktopHostTest, InterstitialSilencesWithoutReward) {
  FakeAdPopup gold;
  // Registered so that a reward given by mistake would be counted; without it the zero below would
  // prove nothing.
  manager_->InitGold(&gold);
  CallHost(HostProtocol::kShowInterstitial);
  Step(0.5f);
  EXPECT_TRUE(desktop_->Overlay().IsCovering());
  EXPECT_EQ(AudioManager::GetInstance()->playEff("1"), -1);
  Step(2.0f);
  EXPECT_FALSE(desktop_->Overlay().IsCovering());
  EXPECT_NE(AudioManager::GetInstance()->playEff("1"), -1);
  EXPECT_EQ(gold.rewards, 0);
}

TEST_F(DesktopHostTest, ToastShowsItsTextOnTheSceneForAWhile) {
  Network()->SendToastMessage("Hello there");
  Step(0.5f);
  ASSERT_TRUE(desktop_->Overlay().IsToasting());
  bool found = false;
  // The label is looked for two levels down, as a child of a node the toast adds to the scene.
  for (tev::Node* child : scene_->GetChildren()) {
    for (tev::Node* inner : child->GetChildren()) {
      if (auto* label = dynamic_cast<tev::Label*>(inner))
        found |= label->GetString() == "Hello there";
    }
  }
  EXPECT_TRUE(found);
  Step(2.0f);
  EXPECT_FALSE(desktop_->Overlay().IsToasting());
  // The fixture's scene starts without children, so zero means the toast took its nodes away
  // again.
  EXPECT_EQ(scene_->GetChildrenCount(), 0u);
}

TEST_F(DesktopHostTest, CloudSaveIsKeptAndLoadedBack) {
  // This first save writes count 1, which the count of 9 below then exceeds.
  manager_->WriteUserInfo(true, false);
  const std::string kept = ReadFile(tev::host::DesktopHost::kCloudSaveFile);
  EXPECT_NE(kept.find("\"saveCount\":1"), std::string::npos);

  // A newer save in the cloud file is adopted on load.
  WriteFile(tev::host::DesktopHost::kCloudSaveFile,
            R"({"saveCount":9,"gold":4321,"itemList":[1,0,4],"score":[0,3],"starList":[3,1]})");
  Network()->SendGooglePlayLoad();
  Step(0.1f);
  EXPECT_EQ(manager_->GetGold(), 4321);
}

TEST_F(DesktopHostTest, PurchasesAreGrantedOnRequest) {
  const int before = manager_->GetGold();
  Network()->SendCharge(0);
  Step(0.1f);
  // The amount is read from the catalogue entry with the index that was charged, so the test holds
  // when the prices table changes.
  EXPECT_EQ(manager_->GetGold(), before + MetaInfo::GetInstance()->inappList[0].grantList[0]);
  Network()->SendSignIn();
  Step(0.1f);
  EXPECT_TRUE(Network()->signedIn);
}

TEST_F(DesktopHostTest, PromotionQuestionsAndCataloguesComeFromTheSettings) {
  tev::host::DesktopHost::Settings settings;
  settings.country = "null";
  settings.language = "de";
  settings.crossCatalogue = "http://127.0.0.1:1/push.json";
  settings.moreCatalogue = "http://127.0.0.1:1/more.json";
  settings.installed = {"com.a"};
  // The assignment destroys the fixture's host while the bridge still points to it, so SetBackend
  // has to follow before any call.
  desktop_ = std::make_unique<tev::host::DesktopHost>(settings);
  tev::JavaCall::SetBackend(desktop_.get());
  EXPECT_EQ(std::get<std::string>(CallHost(HostProtocol::kGdprGetCountry)), "null");
  EXPECT_EQ(std::get<std::string>(CallHost(HostProtocol::kCrossGetLanguage)), "de");
  // The catalogues are configured in the first frame step, as the phone's host does.
  EXPECT_EQ(CrossManager::getInstance()->getCrossOs(), "");
  Step(0.1f);
  EXPECT_EQ(CrossManager::getInstance()->getCrossOs(), "AOS_PACKAGE");
  EXPECT_EQ(CrossManager::getInstance()->getAID(), settings.ownPackage);
  EXPECT_FALSE(CrossManager::getInstance()->isNoticeKind());
  // A store page is shown as a toast.
  CallHost(HostProtocol::kCrossGoMarketApp, {4, std::string("com.b")});
  Step(0.1f);
  EXPECT_TRUE(desktop_->Overlay().IsToasting());
  // Both managers are singletons; purging them keeps this configuration out of later tests.
  CrossManager::purgeCrossManager();
  MoreManager::purgeMoreManager();
}

// The country needs an underscore with letters after it, so "C", "en_" and a null locale give an
// empty text. The language does not need a country: "ko" stands alone, while "C.UTF-8" names no
// language.
TEST(CountryOfLocaleTest, TakesTheTwoLettersAfterTheUnderscore) {
  EXPECT_EQ(tev::host::CountryOfLocale("de_DE.UTF-8"), "DE");
  EXPECT_EQ(tev::host::CountryOfLocale("C"), "");
  EXPECT_EQ(tev::host::CountryOfLocale("en_"), "");
  EXPECT_EQ(tev::host::CountryOfLocale(nullptr), "");
  EXPECT_EQ(tev::host::LanguageOfLocale("de_DE.UTF-8"), "de");
  EXPECT_EQ(tev::host::LanguageOfLocale("ko"), "ko");
  EXPECT_EQ(tev::host::LanguageOfLocale("C.UTF-8"), "");
}

}  // namespace

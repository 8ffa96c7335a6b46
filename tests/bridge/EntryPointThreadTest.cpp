// The entry points called from a thread that does not run the frames, as a host's UI thread
// would: nothing happens on that thread; each call runs in the next frame step, in order, with
// its own copy of the host's bytes and texts. Calls made before start-up wait for its end.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bridge/entry/EntryPoints.h"
#include "engine/base/Director.h"
#include "tests/support/BridgeFixture.h"

namespace {

using EntryPointThreadTest = BridgeTest;

TEST_F(EntryPointThreadTest, CallsFromAnotherThreadRunInTheNextFrameStepInOrder) {
  tev::Director* director = tev::Director::GetInstance();
  director->StepFrames(1);  // this thread runs the frames
  const int gold = manager_->GetGold();
  const std::string version = manager_->appVersion;
  const RecordingListener listener;
  std::thread ui([] {
    std::vector<signed char> message{'w', 0, 0, 0, 1};
    EntryPoints::doneGooPlayMessage(message.data(), message.size());
    message.assign({'w', 0, 0, 0, 2});  // the host's array changes once the call is back
    EntryPoints::doneGooPlayMessage(message.data(), message.size());
    std::string version = "9.9.9";
    EntryPoints::doneAppVersion(version);
    version = "changed";
    EntryPoints::doneGooPlayMessage(nullptr, 0);
  });
  ui.join();
  EXPECT_EQ(manager_->GetGold(), gold);
  EXPECT_EQ(manager_->appVersion, version);
  EXPECT_EQ(listener.Heard(), "");
  EXPECT_TRUE(host_.Calls().empty());

  director->StepFrames(1);
  EXPECT_EQ(manager_->GetGold(), gold + 3);
  EXPECT_EQ(manager_->appVersion, "9.9.9");
  EXPECT_EQ(listener.Heard(), "ww");
  // Two saves uploaded, the first with one gold more, the second with three.
  std::vector<std::string> uploads;
  for (const std::string& message : SentMessages()) {
    if (message.rfind("42 ", 0) == 0) uploads.push_back(message);
  }
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_NE(uploads[0].find("\"gold\":" + std::to_string(gold + 1)), std::string::npos);
  EXPECT_NE(uploads[1].find("\"gold\":" + std::to_string(gold + 3)), std::string::npos);
  EXPECT_TRUE(log_.Contains("empty message dropped"));
  manager_->appVersion = version;
}

TEST_F(EntryPointThreadTest, OnTheFrameThreadACallRunsAtOnce) {
  tev::Director::GetInstance()->StepFrames(1);
  const int gold = manager_->GetGold();
  const signed char message[] = {'w', 0, 0, 0, 5};
  EntryPoints::doneGooPlayMessage(message, sizeof message);
  EXPECT_EQ(manager_->GetGold(), gold + 5);
}

// Before start-up a call would act on a player not loaded yet, in a folder not named yet.
TEST_F(EntryPointThreadTest, CallsBeforeStartUpWaitForItAndRunInOrder) {
  tev::Director::GetInstance()->StepFrames(1);
  const int gold = manager_->GetGold();
  const std::string name = manager_->appName;
  manager_->isInitialized = false;
  std::vector<signed char> message{'w', 0, 0, 0, 7};
  EntryPoints::doneGooPlayMessage(message.data(), message.size());
  message.assign({'w', 0, 0, 0, 9});  // the host's array changes once the call is back
  EntryPoints::doneAppName("first");
  EntryPoints::RunDeferredCalls();  // start-up is not over yet
  EXPECT_EQ(manager_->GetGold(), gold);
  EXPECT_EQ(manager_->appName, name);
  EXPECT_TRUE(host_.Calls().empty());

  manager_->isInitialized = true;
  EntryPoints::doneAppName("second");  // runs after the calls that waited
  EXPECT_EQ(manager_->GetGold(), gold + 7);
  EXPECT_EQ(manager_->appName, "second");

  manager_->isInitialized = false;
  EntryPoints::doneAppName("third");
  manager_->isInitialized = true;
  EntryPoints::RunDeferredCalls();  // the end of start-up
  EXPECT_EQ(manager_->appName, "third");
  manager_->appName = name;
}

}  // namespace

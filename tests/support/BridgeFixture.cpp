/*
 * Connects tests to the real bridge: listeners register with NetworkManager under a node of their
 * own, raw bytes enter through the host's entry point, and shared singletons are reset around each
 * test.
 */
#include "tests/support/BridgeFixture.h"

#include "bridge/entry/EntryPoints.h"
#include "engine/base/Director.h"

RecordingListener::RecordingListener() : key_(tev::Node::Create()) {
  NetworkManager::GetInstance()->PushRefreshCallback(
      key_.Get(), [this](const HostProtocol::HostMessage& message) {
        heard_.push_back(static_cast<char>(message.Letter()));
      });
}

// The callback captures this, so it has to be withdrawn before the object is gone.
RecordingListener::~RecordingListener() {
  NetworkManager::GetInstance()->PopRefreshCallback(key_.Get());
}

void BridgeTest::SetUp() {
  StateTest::SetUp();
  tev::Director::GetInstance()->Reset();
  NetworkManager* network = Network();
  network->signedIn = false;
  network->enemyDisconnected = false;
  network->myRematch = false;
  network->enemyRematch = false;
  network->SetMatchPopupFactory(nullptr);
  manager_ = InitPlayer();
}

void BridgeTest::TearDown() {
  tev::Director::GetInstance()->Reset();
  Network()->SetMatchPopupFactory(nullptr);
  StateTest::TearDown();
}

void BridgeTest::Receive(std::initializer_list<int> bytes) {
  std::vector<signed char> message;
  // Values above 127 become negative bytes: 200 arrives as -56.
  for (int byte : bytes) message.push_back(static_cast<signed char>(byte));
  EntryPoints::doneGooPlayMessage(message.data(), message.size());
}

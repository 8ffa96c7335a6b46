// A started player on a fresh folder with a recording host (StateTest), a fresh director, the
// bridge's match flags cleared, and listeners that record what they hear.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "bridge/NetworkManager.h"
#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"
#include "tests/support/StateFixture.h"

// A registered listener: records the code of every message it hears.
class RecordingListener {
 public:
  RecordingListener();
  ~RecordingListener();
  RecordingListener(const RecordingListener&) = delete;
  RecordingListener& operator=(const RecordingListener&) = delete;

  tev::Node* Key() const { return key_.Get(); }
  // The codes heard, in order.
  const std::string& Heard() const { return heard_; }

 private:
  tev::RefPtr<tev::Node> key_;
  std::string heard_;
};

class BridgeTest : public StateTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static NetworkManager* Network() { return NetworkManager::GetInstance(); }
  // A message of these bytes, as the host sends it.
  static void Receive(std::initializer_list<int> bytes);

  MainManager* manager_ = nullptr;
};

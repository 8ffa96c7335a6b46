// The incoming half of the bridge: the lettered messages and the listener registry.
#include <vector>

#include "audio/AudioManager.h"
#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"
#include "state/TextManager.h"

namespace hp = HostProtocol;

namespace {

// Payload bytes are mostly numbers; a zero or control byte would break the log line.
char Printable(signed char byte) {
  return byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
}

}  // namespace

void NetworkManager::ReceiveInterMsg(const signed char* message, size_t length) {
  if (message == nullptr || length == 0) {
    tev::Log("NetworkManager::ReceiveGooglePlayMsg : empty message dropped");
    return;
  }
  const size_t needed = hp::RequiredMessageLength(message[0]);
  if (length < needed) {
    tev::Log("NetworkManager::ReceiveGooglePlayMsg : message %c dropped, %zu of %zu bytes",
             Printable(message[0]), length, needed);
    return;
  }
  // A copy with a zero after the last byte: listeners may read a text to its end, and the
  // host's array may go away while they run.
  std::vector<signed char> bytes;
  bytes.reserve(length + 1);  // one allocation, the zero included
  bytes.assign(message, message + length);
  bytes.push_back(0);
  tev::Log("NetworkManager::ReceiveGooglePlayMsg = %c, %c", Printable(bytes[0]),
           Printable(bytes[1]));
  const hp::HostMessage decoded(bytes.data());
  ActOnMessage(decoded);
  NotifyListeners(decoded);
}

void NetworkManager::ActOnMessage(const hp::HostMessage& message) {
  if (const signed char* in = message.Get<hp::kSignedIn>()) {
    ReceiveSignIn(*in != 0);
  } else if (const int32_t* gold = message.Get<hp::kGoldGranted>()) {
    ReceiveGold(*gold);
  } else if (const signed char* allowed = message.Get<hp::kSoundAllowed>()) {
    AudioManager::GetInstance()->SetSoundFullAds(*allowed != 0);
  } else if (const signed char* index = message.Get<hp::kPurchase>()) {
    tev::Log("PURCHASE : %d", *index);
    ReceiveBuyInapp(*index);
  }
  switch (message.Letter()) {
    case hp::kAskMapNumber:
      SendMultiplay_MapIndex();
      break;
    case hp::kOpponentRematch:
      ReceiveEnemyRematch();
      break;
    case hp::kOpponentBack:
      enemyDisconnected = false;
      break;
    case hp::kInvitation:
      ReceiveInvite();
      break;
    case hp::kReloadUser:
      ReceiveReload();
      break;
    case hp::kUploadSave:
      SendGooglePlaySave();
      break;
    case hp::kGameInterrupted:
    case hp::kOpponentLeft:
      enemyRematch = false;
      enemyDisconnected = true;
      break;
    default:  // a payload above, or for the listeners only
      break;
  }
}

// The side whose request completes the pair starts the rematch.
void NetworkManager::ReceiveEnemyRematch() {
  enemyRematch = true;
  enemyDisconnected = false;
  tev::Log("My %d Enemy %d Discon%d", myRematch, enemyRematch, enemyDisconnected);
  if (myRematch && enemyRematch) SendGameStartRematch();
  SendToastMessage(TextManager::GetInstance()->GetText(TEXT_REMATCH));
}

void NetworkManager::ReceiveSignIn(bool in) {
  signedIn = in;
  if (!in) {
    tev::Log("Sign Out");
    return;
  }
  tev::Log("Sign In");
  MainManager* manager = MainManager::GetInstance();
  if (manager->isInitialized) {
    manager->CheckAchievement();
    manager->CheckLeaderboard();
  }
}

bool NetworkManager::IsStartedUp(const std::string& what) {
  if (MainManager::GetInstance()->isInitialized) return true;
  tev::Log("NetworkManager : %s before start-up, ignored", what.c_str());
  return false;
}

void NetworkManager::ReceiveGold(int amount) {
  if (amount <= 0 || !IsStartedUp(std::to_string(amount) + " gold")) return;
  MainManager* manager = MainManager::GetInstance();
  manager->AddGold(amount);
  manager->WriteUserInfo(true, true);
}

void NetworkManager::ReceiveBuyInapp(int index) {
  if (IsStartedUp("purchase " + std::to_string(index))) MainManager::GetInstance()->BuyInapp(index);
}

// Reading the file before start-up would make a default record for the messages after it.
void NetworkManager::ReceiveReload() {
  if (IsStartedUp("reload")) MainManager::GetInstance()->InitUserInfoFromFile();
}

void NetworkManager::PushRefreshCallback(tev::Ref* key, RefreshCallback callback) {
  refreshCallbacks.emplace(key, std::move(callback));
}

void NetworkManager::PopRefreshCallback(tev::Ref* key) {
  refreshCallbacks.erase(key);
}

// Listeners are not meant to register or unregister while they are called, but a screen that
// goes away during the walk must not be called afterwards: each key is looked up again
// before its call.
void NetworkManager::NotifyListeners(const hp::HostMessage& message) {
  std::vector<tev::Ref*> keys;
  keys.reserve(refreshCallbacks.size());
  for (const auto& entry : refreshCallbacks) keys.push_back(entry.first);
  for (tev::Ref* key : keys) {
    const auto found = refreshCallbacks.find(key);
    if (found == refreshCallbacks.end()) continue;
    const RefreshCallback callback = found->second;
    callback(message);
  }
}

// What the host reports about itself and the player: application name and version, nation,
// country and language, store prices, and the game service's saved game.
#include <algorithm>
#include <memory>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "bridge/TextPieces.h"
#include "engine/platform/Log.h"
#include "state/FileManager.h"
#include "state/MainManager.h"

void NetworkManager::ReceiveAppName(const std::string& name) {
  MainManager::GetInstance()->appName = name;
}

void NetworkManager::ReceiveAppVersion(const std::string& version) {
  MainManager::GetInstance()->appVersion = version;
}

void NetworkManager::ReceiveNation(const std::string& nation) {
  MainManager::GetInstance()->nation = nation;
}

void NetworkManager::ReceiveContryCode(int code) {
  MainManager::GetInstance()->countryCode = code;
}

void NetworkManager::ReceiveLanguageCode(int code) {
  MainManager::GetInstance()->languageIndex = code;
}

void NetworkManager::ReceiveSafeareaScale(tev::Vec2 scale) {
  MainManager::GetInstance()->safeAreaScale = scale;
}

// The received text is written unchanged, so the file holds exactly what the service keeps;
// a text the parser refuses is never written.
void NetworkManager::ReceiveDataLoad(const std::string& text) {
  if (!IsStartedUp("saved game")) return;
  const UserInfo* current = MainManager::GetInstance()->GetUser();
  std::unique_ptr<UserInfo> loaded = text.empty()
                                         ? std::make_unique<UserInfo>()
                                         : FileManager::GetInstance()->ParseUserFile_ToInfo(text);
  if (loaded == nullptr || current->saveCount >= loaded->saveCount) return;
  FileManager::GetInstance()->WriteUserFile(text);
  const signed char reload[] = {HostProtocol::kReloadUser};
  ReceiveInterMsg(reload, sizeof reload);
  SendGooglePlaySave();
}

void NetworkManager::ReceiveInappList(const std::string& text) {
  auto& slots = MainManager::GetInstance()->inappPriceList;
  const std::vector<std::string> pieces = CutAtBars(text);
  const size_t count = std::min(pieces.size(), slots.size());
  std::copy_n(pieces.begin(), count, slots.begin());
}

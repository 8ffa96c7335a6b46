#include "bridge/EntryPoints.h"

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"

namespace EntryPoints {

namespace {
NetworkManager* Network() {
  return NetworkManager::GetInstance();
}

// Entry points say in the log that the host called them, under their exported name.
void LogCall(const HostProtocol::EntryPoint& entry) {
  tev::Log("%s", HostProtocol::JniExportName(entry).c_str());
}
}  // namespace

void doneAppName(const std::string& name) {
  LogCall(HostProtocol::kDoneAppName);
  Network()->ReceiveAppName(name);
}

void doneAppVersion(const std::string& version) {
  LogCall(HostProtocol::kDoneAppVersion);
  Network()->ReceiveAppVersion(version);
}

void doneGooPlayNation(const std::string& nation) {
  LogCall(HostProtocol::kDoneGooPlayNation);
  Network()->ReceiveNation(nation);
}

void doneCountryCode(int code) {
  Network()->ReceiveContryCode(code);
}

void doneLangageCode(int code) {
  Network()->ReceiveLanguageCode(code);
}

void doneGooPlaySavedgameLoad(const std::string& data) {
  Network()->ReceiveDataLoad(data);
}

void doneGooPlayMessage(const signed char* bytes, size_t length) {
  LogCall(HostProtocol::kDoneGooPlayMessage);
  Network()->ReceiveInterMsg(bytes, length);
}

void doneInappList(const std::string& list) {
  LogCall(HostProtocol::kDoneInappList);
  Network()->ReceiveInappList(list);
}

void doneGooPlayGameReady(const std::string& text) {
  LogCall(HostProtocol::kDoneGooPlayGameReady);
  Network()->ReceiveReadyMulti(text);
}

void doneGooPlayGameStart(const std::string& text, int map, int role) {
  tev::Log("%s %d", HostProtocol::JniExportName(HostProtocol::kDoneGooPlayGameStart).c_str(), map);
  Network()->ReceiveStartMulti(text, map, role);
}

void GoldRwdVdAdEnd() {
  MainManager::GetInstance()->GoldShowRwd();
}

void ItemRwdVdAdEnd() {
  MainManager::GetInstance()->ItemShowRwd();
}

}  // namespace EntryPoints

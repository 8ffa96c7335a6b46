#include "bridge/EntryPoints.h"

#include "bridge/NetworkManager.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"

#define TEVALON_EXPORT_PREFIX "Java_com_velmorastudio_tiloria_kivo_tevalon_"

namespace EntryPoints {

namespace {
NetworkManager* Network() {
  return NetworkManager::GetInstance();
}
}  // namespace

void doneAppName(const std::string& name) {
  tev::Log(TEVALON_EXPORT_PREFIX "doneAppName");
  Network()->ReceiveAppName(name);
}

void doneAppVersion(const std::string& version) {
  tev::Log(TEVALON_EXPORT_PREFIX "doneAppVersion");
  Network()->ReceiveAppVersion(version);
}

void doneGooPlayNation(const std::string& nation) {
  tev::Log(TEVALON_EXPORT_PREFIX "doneGooPlayNation");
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
  tev::Log(TEVALON_EXPORT_PREFIX "doneGooPlayMessage");
  Network()->ReceiveInterMsg(bytes, length);
}

void doneInappList(const std::string& list) {
  tev::Log(TEVALON_EXPORT_PREFIX "doneInappList");
  Network()->ReceiveInappList(list);
}

void doneGooPlayGameReady(const std::string& text) {
  tev::Log(TEVALON_EXPORT_PREFIX "doneGooPlayGameReady");
  Network()->ReceiveReadyMulti(text);
}

void doneGooPlayGameStart(const std::string& text, int map, int role) {
  tev::Log(TEVALON_EXPORT_PREFIX "doneGooPlayGameStart %d", map);
  Network()->ReceiveStartMulti(text, map, role);
}

void GoldRwdVdAdEnd() {
  MainManager::GetInstance()->GoldShowRwd();
}

void ItemRwdVdAdEnd() {
  MainManager::GetInstance()->ItemShowRwd();
}

}  // namespace EntryPoints

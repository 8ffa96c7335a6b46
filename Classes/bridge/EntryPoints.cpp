/*
 * Calls from the host become calls on the game's managers, each wrapped in a job for the
 * director's frame thread. The managers are looked up inside the job, not before it, so on this
 * path they are reached on the frame thread alone. Some jobs first log the exported name, then
 * pass the arguments on unchanged.
 */
#include "bridge/EntryPoints.h"

#include <utility>
#include <vector>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "cross/CrossManager.h"
#include "cross/MoreManager.h"
#include "engine/base/Director.h"
#include "engine/platform/Log.h"
#include "state/MainManager.h"

namespace EntryPoints {

namespace {
NetworkManager* Network() {
  return NetworkManager::GetInstance();
}

tev::FrameThread& Frame() {
  return tev::Director::GetInstance()->GetFrameThread();
}

// Entry points say in the log that the host called them, under their exported name.
void LogCall(const HostProtocol::EntryPoint& entry) {
  tev::Log("%s", HostProtocol::JniExportName(entry).c_str());
}
}  // namespace

// Every entry point hands its work to the frame thread, which runs it at once when it is the
// caller. The lambdas hold copies of the arguments: the host's strings and arrays may be gone
// by the next frame step.

void doneAppName(const std::string& name) {
  // Capturing by name copies the string itself although the parameter is a reference. A capture by
  // reference would dangle if the job had to wait for the next frame step.
  Frame().Run([name] {
    LogCall(HostProtocol::kDoneAppName);
    Network()->ReceiveAppName(name);
  });
}

void doneAppVersion(const std::string& version) {
  Frame().Run([version] {
    LogCall(HostProtocol::kDoneAppVersion);
    Network()->ReceiveAppVersion(version);
  });
}

void doneGooPlayNation(const std::string& nation) {
  Frame().Run([nation] {
    LogCall(HostProtocol::kDoneGooPlayNation);
    Network()->ReceiveNation(nation);
  });
}

void doneCountryCode(int code) {
  Frame().Run([code] { Network()->ReceiveContryCode(code); });
}

void doneLangageCode(int code) {
  Frame().Run([code] { Network()->ReceiveLanguageCode(code); });
}

void doneGooPlaySavedgameLoad(const std::string& data) {
  Frame().Run([data] { Network()->ReceiveDataLoad(data); });
}

void doneGooPlayMessage(const signed char* bytes, size_t length) {
  // It captures nothing, so the direct path and the queued path can share it, and a message is
  // logged and delivered the same way on both.
  const auto receive = [](const signed char* message, size_t size) {
    LogCall(HostProtocol::kDoneGooPlayMessage);
    Network()->ReceiveInterMsg(message, size);
  };
  // On the frame thread the bridge's own copy is enough.
  if (Frame().IsCurrent()) {
    receive(bytes, length);
    return;
  }
  // Exactly `length` bytes are copied, zeros included, because the payload is binary: a 'w'
  // message for 256 is the letter followed by 0, 0, 1, 0. A null pointer with length 0 gives an
  // empty vector.
  std::vector<signed char> message(bytes, bytes + length);
  // The buffer moves into the job without a second copy and lives as long as the job does, so the
  // pointer handed to the receiver is good for that call.
  Frame().Run([receive, message = std::move(message)] { receive(message.data(), message.size()); });
}

void doneInappList(const std::string& list) {
  Frame().Run([list] {
    LogCall(HostProtocol::kDoneInappList);
    Network()->ReceiveInappList(list);
  });
}

void doneGooPlayGameReady(const std::string& text) {
  Frame().Run([text] {
    LogCall(HostProtocol::kDoneGooPlayGameReady);
    Network()->ReceiveReadyMulti(text);
  });
}

void doneGooPlayGameStart(const std::string& text, int map, int role) {
  Frame().Run([text, map, role] {
    // This one writes its own log line instead of using LogCall, to add the map number after the
    // name.
    tev::Log("%s %d", HostProtocol::JniExportName(HostProtocol::kDoneGooPlayGameStart).c_str(),
             map);
    Network()->ReceiveStartMulti(text, map, role);
  });
}

void GoldRwdVdAdEnd() {
  // The host passes no arguments here, so which of the two reward functions it calls is what tells
  // gold from an item.
  Frame().Run([] { MainManager::GetInstance()->GoldShowRwd(); });
}

void ItemRwdVdAdEnd() {
  Frame().Run([] { MainManager::GetInstance()->ItemShowRwd(); });
}

void NativeCrossSet(const std::string& os, const std::string& imgExt, const std::string& size,
                    int kind, const std::string& ownPackage, const std::string& address,
                    int orientation) {
  Frame().Run([os, imgExt, size, kind, ownPackage, address, orientation] {
    LogCall(HostProtocol::kNativeCrossSet);
    CrossManager::getInstance()->setCrossKind(os, imgExt, size, kind, ownPackage, address,
                                              orientation);
  });
}

// The argument list resembles that of NativeCrossSet but differs: the third string is the country,
// not a size, and there is no kind. Five of the arguments are strings, so a swapped pair would
// still compile; keep the order the same in the signature and in the SetFromHost call.
void NativeMoreSet(const std::string& os, const std::string& pictureType,
                   const std::string& country, const std::string& ownPackage,
                   const std::string& address, int screen, int skip) {
  Frame().Run([os, pictureType, country, ownPackage, address, screen, skip] {
    LogCall(HostProtocol::kNativeMoreSet);
    MoreManager::getInstance()->SetFromHost(os, pictureType, country, ownPackage, address, screen,
                                            skip);
  });
}

void NativeInstallPackage(const std::string& package) {
  Frame().Run([package] { MoreManager::getInstance()->setPackagename(package); });
}

}  // namespace EntryPoints

#include "bridge/entry/EntryPoints.h"

#include <functional>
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

// Calls made before start-up, in order. Run then, one would open the settings store or make
// a record in a folder nobody named yet, and the host's one configuration of the process
// would be lost: they wait for start-up instead. Frame thread only.
std::vector<std::function<void()>>& Deferred() {
  static std::vector<std::function<void()>> calls;
  return calls;
}

bool IsStartedUp() {
  return MainManager::GetInstance()->isInitialized;
}

// On the frame thread: runs `task` now, after the calls deferred before it, or defers it too.
void RunOrDefer(std::function<void()> task) {
  if (!IsStartedUp()) {
    Deferred().push_back(std::move(task));
    return;
  }
  RunDeferredCalls();
  task();
}

// Every entry point hands its work to the frame thread, which runs it at once when it is the
// caller. The lambdas hold copies of the arguments: the host's strings and arrays may be gone
// by the next frame step, or by the end of start-up.
void Deliver(std::function<void()> task) {
  Frame().Run([task = std::move(task)]() mutable { RunOrDefer(std::move(task)); });
}

}  // namespace

void RunDeferredCalls() {
  if (!IsStartedUp()) return;
  std::vector<std::function<void()>> calls;
  calls.swap(Deferred());
  for (std::function<void()>& call : calls) call();
}

void doneAppName(const std::string& name) {
  Deliver([name] {
    LogCall(HostProtocol::kDoneAppName);
    Network()->ReceiveAppName(name);
    // The notice promotions show it on Korean devices.
    CrossManager::getInstance()->setNotiOnKoreanAppname(name);
  });
}

void doneAppVersion(const std::string& version) {
  Deliver([version] {
    LogCall(HostProtocol::kDoneAppVersion);
    Network()->ReceiveAppVersion(version);
  });
}

void doneGooPlayNation(const std::string& nation) {
  Deliver([nation] {
    LogCall(HostProtocol::kDoneGooPlayNation);
    Network()->ReceiveNation(nation);
  });
}

void doneCountryCode(int code) {
  Deliver([code] { Network()->ReceiveContryCode(code); });
}

void doneLangageCode(int code) {
  Deliver([code] { Network()->ReceiveLanguageCode(code); });
}

void doneGooPlaySavedgameLoad(const std::string& data) {
  Deliver([data] { Network()->ReceiveDataLoad(data); });
}

void doneGooPlayMessage(const signed char* bytes, size_t length) {
  const auto receive = [](const signed char* message, size_t size) {
    LogCall(HostProtocol::kDoneGooPlayMessage);
    Network()->ReceiveInterMsg(message, size);
  };
  // On the frame thread after start-up, with nothing waiting, the bridge's own copy is enough.
  if (Frame().IsCurrent() && IsStartedUp() && Deferred().empty()) {
    receive(bytes, length);
    return;
  }
  std::vector<signed char> message(bytes, bytes + length);
  Deliver([receive, message = std::move(message)] { receive(message.data(), message.size()); });
}

void doneInappList(const std::string& list) {
  Deliver([list] {
    LogCall(HostProtocol::kDoneInappList);
    Network()->ReceiveInappList(list);
  });
}

void doneGooPlayGameReady(const std::string& text) {
  Deliver([text] {
    LogCall(HostProtocol::kDoneGooPlayGameReady);
    Network()->ReceiveReadyMulti(text);
  });
}

void doneGooPlayGameStart(const std::string& text, int map, int role) {
  Deliver([text, map, role] {
    tev::Log("%s %d", HostProtocol::JniExportName(HostProtocol::kDoneGooPlayGameStart).c_str(),
             map);
    Network()->ReceiveStartMulti(text, map, role);
  });
}

void GoldRwdVdAdEnd() {
  Deliver([] { MainManager::GetInstance()->GoldShowRwd(); });
}

void ItemRwdVdAdEnd() {
  Deliver([] { MainManager::GetInstance()->ItemShowRwd(); });
}

void NativeCrossSet(const std::string& os, const std::string& imgExt, const std::string& size,
                    int kind, const std::string& ownPackage, const std::string& address,
                    int orientation) {
  Deliver([os, imgExt, size, kind, ownPackage, address, orientation] {
    LogCall(HostProtocol::kNativeCrossSet);
    CrossManager::getInstance()->setCrossKind(os, imgExt, size, kind, ownPackage, address,
                                              orientation);
  });
}

void NativeMoreSet(const std::string& os, const std::string& pictureType,
                   const std::string& country, const std::string& ownPackage,
                   const std::string& address, int screen, int skip) {
  Deliver([os, pictureType, country, ownPackage, address, screen, skip] {
    LogCall(HostProtocol::kNativeMoreSet);
    MoreManager::getInstance()->SetFromHost(os, pictureType, country, ownPackage, address, screen,
                                            skip);
  });
}

void NativeInstallPackage(const std::string& package) {
  Deliver([package] { MoreManager::getInstance()->setPackagename(package); });
}

}  // namespace EntryPoints

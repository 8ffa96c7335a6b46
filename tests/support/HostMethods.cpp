/*
 * Hands the protocol's method descriptions to a recording backend as class, name and signature,
 * and gives the bridge to the player state as its reporter.
 */
#include "tests/support/HostMethods.h"

#include "bridge/NetworkManager.h"
#include "engine/platform/JavaCall.h"
#include "state/MainManager.h"

void DeclareHostMessageMethods(tev::RecordingJavaBackend& host) {
  // The form depends on what a message carries, so a send in a form left out here would go
  // unheard.
  for (const HostProtocol::HostMethod& method :
       {HostProtocol::kSendNumbers, HostProtocol::kSendText, HostProtocol::kSendBytes}) {
    DeclareHostMethod(host, method);
  }
}

void DeclareHostMethod(tev::RecordingJavaBackend& host, const HostProtocol::HostMethod& method) {
  host.Declare(method.cls, method.name, method.signature);
}

void DeclareThrowingHostMethod(tev::RecordingJavaBackend& host,
                               const HostProtocol::HostMethod& method) {
  host.DeclareThrowing(method.cls, method.name, method.signature);
}

void UndeclareHostMethod(tev::RecordingJavaBackend& host, const HostProtocol::HostMethod& method) {
  host.Undeclare(method.cls, method.name, method.signature);
}

void ConnectHostReports() {
  MainManager::GetInstance()->SetHostReports(NetworkManager::GetInstance());
}

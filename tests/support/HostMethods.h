// The host's methods of the protocol, as a recording Java backend offers them to the game, and
// the player state's reports to the host.
#pragma once

#include "bridge/HostProtocol.h"

namespace tev {
class RecordingJavaBackend;
}

// Declares the host's message method in its three forms: four numbers, a number and a text, a
// number and bytes, so the bridge's sends are heard.
void DeclareHostMessageMethods(tev::RecordingJavaBackend& host);

// One host method present (answering void), present but throwing, or gone.
void DeclareHostMethod(tev::RecordingJavaBackend& host, const HostProtocol::HostMethod& method);
void DeclareThrowingHostMethod(tev::RecordingJavaBackend& host,
                               const HostProtocol::HostMethod& method);
void UndeclareHostMethod(tev::RecordingJavaBackend& host, const HostProtocol::HostMethod& method);

// The player state reports to the host through the bridge, as start-up connects it.
void ConnectHostReports();

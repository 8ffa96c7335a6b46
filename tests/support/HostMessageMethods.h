// The host's message method, as a recording Java backend must offer it for the bridge's sends
// to be heard.
#pragma once

namespace tev {
class RecordingJavaBackend;
}

// Declares "doJniMessage" of "com/quenlar/tevalon/NetworkJNI" in its three forms: four
// numbers, a number and a text, a number and bytes.
void DeclareHostMessageMethods(tev::RecordingJavaBackend& host);

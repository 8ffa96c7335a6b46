/*
 * Declares the three overloads of the host's message method, which differ in their signature
 * alone.
 */
#include "tests/support/HostMessageMethods.h"

#include "engine/platform/JavaCall.h"

void DeclareHostMessageMethods(tev::RecordingJavaBackend& host) {
  for (const char* signature : {"(IIII)V", "(ILjava/lang/String;)V", "(I[B)V"}) {
    host.Declare("com/quenlar/tevalon/NetworkJNI", "doJniMessage", signature);
  }
}

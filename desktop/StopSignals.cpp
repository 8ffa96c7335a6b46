/*
 * The handler only sets a flag for the frame loop to poll, as little else is allowed inside one.
 */
#include "desktop/StopSignals.h"

#include <csignal>

namespace tev::desktop {

namespace {

volatile std::sig_atomic_t signalled = 0;

void OnStopSignal(int) {
  signalled = 1;
}

}  // namespace

void CatchStopSignals() {
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
}

bool StopSignalled() {
  return signalled != 0;
}

}  // namespace tev::desktop

#include "engine/platform/ThreadPriority.h"

#include <sys/resource.h>

namespace tev {

namespace {
constexpr int kBackgroundNice = 10;
}  // namespace

void MoveThisThreadBehindFrames() {
  setpriority(PRIO_PROCESS, 0, kBackgroundNice);  // 0: the calling thread
}

}  // namespace tev

// One pool for the frame-loop thread.
#include "engine/base/AutoreleasePool.h"

#include <vector>

#include "engine/base/Ref.h"

namespace tev {

namespace {
std::vector<Ref*>& Pending() {
  static std::vector<Ref*> pending;
  return pending;
}
}  // namespace

void AutoreleasePool::Add(Ref* ref) {
  Pending().push_back(ref);
}

void AutoreleasePool::Drain() {
  std::vector<Ref*> batch;
  // A release may destroy an object whose destructor autoreleases others; keep going until
  // nothing new arrives.
  while (!Pending().empty()) {
    batch.swap(Pending());
    for (Ref* ref : batch) ref->Release();
    batch.clear();
  }
}

}  // namespace tev

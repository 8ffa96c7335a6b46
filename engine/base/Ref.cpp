// Reference counting and deferred last releases.
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace tev {

// Deletes an object as its count reaches zero, or leaves the last release to the pool.
Ref::~Ref() = default;

void Ref::Release() {
  assert(referenceCount_ > 0);
  if (--referenceCount_ == 0) delete this;
}

Ref* Ref::Autorelease() {
  AutoreleasePool::Add(this);
  return this;
}

void ReleaseDeferred(Ref* ref) {
  // A count of 2 drops to 1 now; a count of 1 stays until the pool drains.
  if (ref->GetReferenceCount() == 1) {
    ref->Autorelease();
  } else {
    ref->Release();
  }
}

}  // namespace tev

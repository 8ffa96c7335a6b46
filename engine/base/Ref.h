// Intrusive reference counting for engine objects (nodes, actions, listeners).
//
// A new object starts with one reference owned by its creator. Static factories hand that
// reference to the deferred-release pool (Autorelease), so a `T::Create()` result stays alive
// until the end of the current frame step and lives on only if someone retains it (adding a
// node to a parent retains it).
#pragma once

namespace tev {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void Retain() { ++referenceCount_; }
  // Deletes the object when the last reference goes.
  void Release();
  // Gives one reference to the deferred-release pool; it is released when the pool drains at
  // the end of the frame step.
  Ref* Autorelease();

  int GetReferenceCount() const { return referenceCount_; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  int referenceCount_ = 1;
};

// Releases one reference, but when it is the last one hands it to the pool instead, so the
// object dies at the end of the frame step and not under whoever is still using it.
void ReleaseDeferred(Ref* ref);

// Keeps `ref` alive across a call that may drop the last other reference to it (a node that
// removes itself inside its own callback): retained before, and afterwards released through
// the pool when this was the last reference, so it is destroyed at the end of the frame step
// rather than under the caller.
class RefGuard {
 public:
  explicit RefGuard(Ref* ref) : ref_(ref) {
    if (ref_ != nullptr) ref_->Retain();
  }
  ~RefGuard() {
    if (ref_ != nullptr) ReleaseDeferred(ref_);
  }
  RefGuard(const RefGuard&) = delete;
  RefGuard& operator=(const RefGuard&) = delete;

 private:
  Ref* ref_;
};

}  // namespace tev

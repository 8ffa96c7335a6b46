// An owning pointer to a reference-counted object: retains what it holds, releases on reset.
#pragma once

#include <utility>

#include "engine/base/Ref.h"

namespace tev {

template <typename T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* object) : object_(object) {  // NOLINT: implicit on purpose, like a raw pointer
    if (object_ != nullptr) object_->Retain();
  }
  RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
  RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~RefPtr() { Reset(); }

  RefPtr& operator=(RefPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  void Reset() {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }
  // Lets go without destroying now: a last reference goes to the frame's release pool.
  void ResetDeferred() {
    if (T* old = std::exchange(object_, nullptr)) ReleaseDeferred(old);
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  bool operator==(const RefPtr& other) const { return object_ == other.object_; }
  bool operator!=(const RefPtr& other) const { return object_ != other.object_; }

 private:
  T* object_ = nullptr;
};

}  // namespace tev

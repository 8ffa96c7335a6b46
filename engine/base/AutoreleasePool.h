// The deferred-release pool: objects handed to it are released once when it drains, at the end
// of every frame step (and when the director resets).
#pragma once

namespace tev {

class Ref;

class AutoreleasePool {
 public:
  AutoreleasePool() = delete;

  static void Add(Ref* ref);
  // Releases everything added so far, including objects added by destructors while draining.
  static void Drain();
};

}  // namespace tev

// The frame-loop thread and the work other threads hand to it. The scene graph and the game's
// state are touched on the frame thread only; a call that arrives on another thread (a host's
// UI thread) is queued here and runs on the frame thread at the start of the next frame step.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tev {

class FrameThread {
 public:
  FrameThread() { Bind(); }

  // The calling thread runs the frames from now on.
  void Bind() { thread_.store(std::this_thread::get_id()); }
  bool IsCurrent() const { return thread_.load() == std::this_thread::get_id(); }

  // Safe from any thread. On the frame thread `task` runs at once; on any other it is queued
  // after every task queued before it. What it needs must be captured by value.
  void Run(std::function<void()> task);
  // Runs the queued tasks in order; tasks queued while they run wait for the next call.
  void RunQueued();
  // Drops the queued tasks unrun.
  void Clear();

 private:
  std::atomic<std::thread::id> thread_;
  std::mutex mutex_;
  std::vector<std::function<void()>> queued_;
};

}  // namespace tev

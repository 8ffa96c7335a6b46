/*
 * Runs a task directly on the frame thread, or queues it under the mutex for RunQueued.
 */
#include "engine/base/FrameThread.h"

#include <utility>

namespace tev {

void FrameThread::Run(std::function<void()> task) {
  if (IsCurrent()) {
    task();
    return;
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  queued_.push_back(std::move(task));
}

void FrameThread::RunQueued() {
  std::vector<std::function<void()>> tasks;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Swapping lets the tasks run unlocked, so one may call Clear without deadlock.
    tasks.swap(queued_);
  }
  for (const std::function<void()>& task : tasks) task();
}

void FrameThread::Clear() {
  const std::lock_guard<std::mutex> lock(mutex_);
  queued_.clear();
}

}  // namespace tev

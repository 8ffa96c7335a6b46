// What the frame being made has spent its time on, so a long frame can be told by its cause
// (the program's --frame-times report): counters the engine adds to as it works, cheap enough
// to keep on always. The frame loop reads them after each frame and starts them afresh.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace tev {

struct FrameCosts {
  double updateSeconds = 0;   // schedules, actions, hooks, scene changes
  double drawSeconds = 0;     // the pass over the tree
  double presentSeconds = 0;  // handing the frame to the display
  int decodes = 0;            // pictures decoded on the frame thread
  double decodeSeconds = 0;
  int64_t uploadBytes = 0;  // pixels sent to the GPU
  double uploadSeconds = 0;
  std::string pictures;  // what was decoded or uploaded, to name the cause

  static FrameCosts& Current();
  // Adds `name` (a file's, or what a picture made in memory is) to `pictures`, once.
  void Note(const std::string& name);
  // The costs of the frame just made; the next one starts from nothing.
  static FrameCosts Take();
};

// Adds the seconds from its making to its end onto `into`.
class CostTimer {
 public:
  explicit CostTimer(double& into) : into_(into), start_(std::chrono::steady_clock::now()) {}
  ~CostTimer() {
    into_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  CostTimer(const CostTimer&) = delete;
  CostTimer& operator=(const CostTimer&) = delete;

 private:
  double& into_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace tev

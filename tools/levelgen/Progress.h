// A progress bar on stderr: stages done, rate and time left. Redrawn in place on a terminal,
// one line per tenth of the work otherwise (logs, CI).
#pragma once

#include <chrono>
#include <mutex>
#include <string>

namespace levelgen {

class Progress {
 public:
  Progress(int total, std::string label);
  // Safe from any thread.
  void Advance();
  void Finish();

 private:
  void Draw(bool last);

  int total_;
  int done_ = 0;
  int lastTenth_ = -1;
  std::string label_;
  bool terminal_;
  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
};

}  // namespace levelgen

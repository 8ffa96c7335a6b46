// A program the test or benchmark starts and stops itself: its output goes to files, it is
// waited for with a time limit, and it never outlives its owner (SIGTERM, then SIGKILL).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChildProcess {
 public:
  // Starts argv[0] with stdout and stderr into the files (an empty path: /dev/null). Null,
  // with `error` set, when it cannot start.
  static std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& argv,
                                             const std::string& outPath,
                                             const std::string& errPath, std::string* error);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit code; nothing when it did not end within `limit` (it is then stopped) or died
  // of a signal.
  std::optional<int> Wait(std::chrono::milliseconds limit);

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  bool reaped_ = false;
  std::optional<int> exitCode_;
};

// The first whole line of the file that contains `needle`, once it is there; nothing after `limit`.
std::optional<std::string> WaitForLine(const std::string& path, const std::string& needle,
                                       std::chrono::milliseconds limit);

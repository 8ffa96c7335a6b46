/*
 * Spawns a program with its output sent to files, and polls for its exit or for a line in such a
 * file. Start hands the new pid to the object it returns; Wait reaps the process and notes that in
 * reaped_, which keeps the destructor from signalling a pid that is already gone. WaitForLine
 * works from a path alone.
 */
#include "tests/tools/matchd/ChildProcess.h"

#include "tests/support/Emulator.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

extern char** environ;

namespace {

constexpr std::chrono::milliseconds kPoll(10);
constexpr std::chrono::seconds kTermGrace(5);

void Redirect(posix_spawn_file_actions_t* actions, int fd, const std::string& path) {
  posix_spawn_file_actions_addopen(actions, fd, path.empty() ? "/dev/null" : path.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::vector<std::string>& argv,
                                                  const std::string& outPath,
                                                  const std::string& errPath, std::string* error) {
  // Words found here go in front, so args[0] is the emulator if there is one and argv[0]
  // otherwise.
  std::vector<std::string> command = EmulatorWords();
  command.insert(command.end(), argv.begin(), argv.end());
  std::vector<char*> args;
  // These pointers borrow the buffers of `command`, which must stay unchanged until the spawn
  // returns.
  for (const std::string& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  Redirect(&actions, STDOUT_FILENO, outPath);
  Redirect(&actions, STDERR_FILENO, errPath);
  pid_t pid = 0;
  // The emulator is found on PATH; a program of the build is named by its full path.
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    *error = "cannot start " + argv[0];
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid));
}

ChildProcess::~ChildProcess() {
  if (reaped_) return;
  kill(pid_, SIGTERM);
  if (!Wait(kTermGrace)) waitpid(pid_, nullptr, 0);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // Once reaped, a further call returns the stored result at once.
  while (!reaped_) {
    int status = 0;
    // This comes before the deadline check, so even a zero limit collects a program that has
    // already ended.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped_ = true;
      if (WIFEXITED(status)) exitCode_ = WEXITSTATUS(status);
    } else if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      // The status is dropped, so exitCode_ stays empty for a program stopped here.
      waitpid(pid_, nullptr, 0);
      reaped_ = true;
    } else {
      std::this_thread::sleep_for(kPoll);
    }
  }
  return exitCode_;
}

std::optional<std::string> WaitForLine(const std::string& path, const std::string& needle,
                                       std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The file is opened afresh and read from its start each round, so it may appear late, and it is
  // read once even with a zero limit.
  do {
    std::ifstream file(path);
    // A line still being written has no end yet.
    for (std::string line; std::getline(file, line) && !file.eof();) {
      if (line.find(needle) != std::string::npos) return line;
    }
    std::this_thread::sleep_for(kPoll);
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

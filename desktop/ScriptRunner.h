// Script files drive the program from outside: one command a line, words split by spaces,
// '#' starts a comment. Commands are rows of a table (name, argument count, handler), so other
// parts of the program add their own beside the built-in ones.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tev::desktop {

class ScriptRunner {
 public:
  // Answers false with `error` set when the command cannot be carried out.
  using Handler = std::function<bool(const std::vector<std::string>& args, std::string* error)>;
  static constexpr int kAnyArgs = -1;

  // `usage` names the arguments for error messages ("X Y").
  void AddCommand(const std::string& name, int argCount, const std::string& usage, Handler handler);

  // Runs the lines in order and stops at the first one that fails: `error` then says which
  // line and why. A Stop() from inside a command ends the run early, without an error.
  bool Run(std::string_view script, std::string* error);
  bool RunFile(const std::string& path, std::string* error);
  void Stop() { stopped_ = true; }
  bool IsStopped() const { return stopped_; }

  // Each command with its usage, one a line.
  std::string Usage() const;

  // How commands run frames; the program sets it before a script runs. Paced frames keep to
  // real time (1/60 s each), as a script that waits for another program needs. Answers false
  // when the program should stop (the script then ends early).
  using FrameRunner = std::function<bool(long frames, bool paced)>;
  void SetFrameRunner(FrameRunner run) { runFrames_ = std::move(run); }
  bool RunFrames(long frames, bool paced = false);

  // Something another part of the program counts (a match found, an opponent's message), for
  // `await NAME SECONDS`.
  void AddEvent(const std::string& name, std::function<int()> count);
  // Empty for a name no part added.
  std::optional<int> EventCount(const std::string& name) const;
  std::string EventNames() const;

 private:
  struct Command {
    int argCount;
    std::string usage;
    Handler handler;
  };
  std::map<std::string, Command> commands_;
  std::map<std::string, std::function<int()>> events_;
  FrameRunner runFrames_;
  bool stopped_ = false;
};

// Splits a line into words, dropping a '#' comment.
std::vector<std::string> SplitScriptLine(std::string_view line);

}  // namespace tev::desktop

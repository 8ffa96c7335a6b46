/*
 * Reads a script line by line, looks up the first word in the command table and hands the
 * remaining words to its handler. A handler reaches back into the runner to run frames, read event
 * counts or stop the script. The first failing line ends the run with its number and reason, while
 * a stop ends it as a success.
 */
#include "desktop/ScriptRunner.h"

#include <filesystem>
#include <sstream>

#include "engine/platform/FileUtils.h"

namespace tev::desktop {

std::vector<std::string> SplitScriptLine(std::string_view line) {
  const size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    // The carriage return counts as a space, so files with Windows line ends leave no stray
    // character on the last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!word.empty()) words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is cleared before the next word is
      // gathered.
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

void ScriptRunner::AddCommand(const std::string& name, int argCount, const std::string& usage,
                              Handler handler) {
  // Adding a name a second time replaces the earlier command.
  commands_[name] = {argCount, usage, std::move(handler)};
}

bool ScriptRunner::Run(std::string_view script, std::string* error) {
  // Clears a stop left by an earlier run; a Stop() called before Run therefore has no effect on
  // it.
  stopped_ = false;
  std::istringstream lines{std::string(script)};
  int number = 0;
  for (std::string line; !stopped_ && std::getline(lines, line);) {
    // Blank and comment lines are counted too, so the number matches the script as written.
    ++number;
    std::vector<std::string> words = SplitScriptLine(line);
    if (words.empty()) continue;
    const std::string where = "line " + std::to_string(number) + ": ";
    const auto command = commands_.find(words[0]);
    if (command == commands_.end()) {
      *error = where + "unknown command \"" + words[0] + "\"";
      return false;
    }
    // Drops the command's own name, so that a handler finds its first argument at index 0.
    words.erase(words.begin());
    const Command& c = command->second;
    if (c.argCount != kAnyArgs && int(words.size()) != c.argCount) {
      *error = where + "usage: " + command->first + " " + c.usage;
      return false;
    }
    std::string reason;
    if (!c.handler(words, &reason)) {
      *error = where + command->first + ": " + reason;
      return false;
    }
  }
  return true;
}

bool ScriptRunner::RunFile(const std::string& path, std::string* error) {
  // Relative to where the program was started, not to the assets.
  const auto text = FileUtils::ReadText(std::filesystem::absolute(path).string());
  if (!text) {
    *error = "cannot read " + path;
    return false;
  }
  return Run(*text, error);
}

bool ScriptRunner::RunFrames(long frames, bool paced) {
  // Without a frame runner the answer is false, which the frame-running commands take as a request
  // to stop.
  return runFrames_ ? runFrames_(frames, paced) : false;
}

void ScriptRunner::AddEvent(const std::string& name, std::function<int()> count) {
  events_[name] = std::move(count);
}

std::optional<int> ScriptRunner::EventCount(const std::string& name) const {
  const auto found = events_.find(name);
  if (found == events_.end()) return std::nullopt;
  // The counter is called anew at each query, so a waiting loop sees the count change between
  // frames.
  return found->second();
}

std::string ScriptRunner::EventNames() const {
  std::string names;
  for (const auto& entry : events_) names += (names.empty() ? "" : ", ") + entry.first;
  return names.empty() ? "none" : names;
}

std::string ScriptRunner::Usage() const {
  std::string text;
  for (const auto& [name, c] : commands_) text += "  " + name + " " + c.usage + "\n";
  return text;
}

}  // namespace tev::desktop

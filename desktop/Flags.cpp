/*
 * Turns command-line words into calls on a table of flags. AddValue and AddSwitch fill the table,
 * Parse looks up each word and runs its `apply`, and Usage prints the same table as help.
 * AddBuiltInFlags registers rows that write into an Options object through references, so that
 * object must outlive every Parse of the set.
 */
#include "desktop/Flags.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace tev::desktop {

void FlagSet::AddValue(const std::string& name, const std::string& valueName,
                       const std::string& help, std::function<bool(const std::string&)> apply,
                       const std::string& expects) {
  flags_.push_back({name, valueName, help, std::move(apply), expects});
}

void FlagSet::AddSwitch(const std::string& name, const std::string& help,
                        std::function<void()> apply) {
  // An empty value name is what marks a switch for Parse and Usage. The wrapper answers true
  // because a switch has no value to refuse.
  flags_.push_back({name, "", help,
                    [apply = std::move(apply)](const std::string&) {
                      apply();
                      return true;
                    },
                    ""});
}

// Flags take effect as they are read, so a failure leaves the earlier ones applied: "--headless
// --frames x" sets headless and then returns false. `error` is written only on failure.
bool FlagSet::Parse(const std::vector<std::string>& args, std::string* error) const {
  for (size_t i = 0; i < args.size(); ++i) {
    const Flag* flag = nullptr;
    // The search runs to the end of the table, so if two rows share a name the one added last
    // wins.
    for (const Flag& f : flags_) {
      if (f.name == args[i]) flag = &f;
    }
    if (flag == nullptr) {
      *error = "unknown flag " + args[i];
      return false;
    }
    std::string value;
    if (!flag->valueName.empty()) {
      if (i + 1 >= args.size()) {
        *error = flag->name + " needs " + flag->valueName;
        return false;
      }
      // The next word is taken whatever it looks like, and the increment keeps it from being read
      // as a flag. In "--frames --headless" the value is "--headless", which --frames then
      // refuses.
      value = args[++i];
    }
    if (!flag->apply(value)) {
      *error = "bad value for " + flag->name + ": \"" + value + "\"" +
               (flag->expects.empty() ? "" : " (" + flag->expects + ")");
      return false;
    }
  }
  return true;
}

std::string FlagSet::Usage(const std::string& program) const {
  auto left = [](const Flag& f) {
    return "  " + f.name + (f.valueName.empty() ? "" : " " + f.valueName);
  };
  // The help texts start in one column, after the longest flag.
  size_t column = 0;
  for (const Flag& f : flags_) column = std::max(column, left(f).size());
  std::string text = "usage: " + program + " [flags]\n";
  for (const Flag& f : flags_) {
    std::string name = left(f);
    // `column` is the longest left part, so this only pads and never cuts. With "--seed N" (10
    // with its indent) and "--headless" (12), the first gets two spaces and both helps start after
    // 14 characters.
    name.resize(column, ' ');
    text += name + "  " + f.help + "\n";
  }
  return text;
}

std::optional<long> ParseInteger(const std::string& text) {
  // strtol would skip leading spaces and accept a plus sign; testing the first character refuses
  // both.
  if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9'))) return std::nullopt;
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise be taken for a new one.
  errno = 0;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The three tests catch a number out of range, a lone "-" with no digits, and trailing text as
  // in "12x".
  if (errno != 0 || end == text.c_str() || *end != '\0') return std::nullopt;
  return value;
}

// The returned function holds a reference, so `field` must outlive it. The field is overwritten
// even when the value is empty and refused.
std::function<bool(const std::string&)> KeepText(std::string& field) {
  return [&field](const std::string& value) {
    field = value;
    return !value.empty();
  };
}

void AddBuiltInFlags(FlagSet& flags, Options& options) {
  flags.AddValue("--assets", "DIR", "packaged resources (default: beside the program)",
                 KeepText(options.assets));
  flags.AddValue("--writable", "DIR", "the player's files (default: ~/.local/share/tevalon)",
                 KeepText(options.writable));
  flags.AddValue(
      "--seed", "N", "same draws and wall clock every run (replays scripts)",
      [&options](const std::string& v) {
        const auto n = ParseInteger(v);
        // Tested before the cast, which would wrap -1 to 4294967295.
        if (!n || *n < 0 || *n > long(std::numeric_limits<uint32_t>::max())) return false;
        options.seed = uint32_t(*n);
        return true;
      },
      "a whole number from 0 to 4294967295");
  flags.AddSwitch("--headless", "no window: draw offscreen",
                  [&options] { options.headless = true; });
  flags.AddValue(
      "--frames", "N", "stop after N frames",
      [&options](const std::string& v) {
        const auto n = ParseInteger(v);
        // 0 is accepted and differs from leaving the flag out, which keeps `frames` empty.
        if (!n || *n < 0) return false;
        options.frames = *n;
        return true;
      },
      "a whole number, 0 or more");
  flags.AddValue("--script", "FILE", "run the commands in FILE", KeepText(options.script));
  flags.AddValue("--screenshot", "FILE", "save the last frame as PNG",
                 KeepText(options.screenshot));
  flags.AddSwitch("--gallery", "show every frame of every sprite sheet",
                  [&options] { options.gallery = true; });
  flags.AddSwitch("--developer-keys", "letters reach the game (free bombs and teleports)",
                  [&options] { options.developerKeys = true; });
  flags.AddSwitch("--frame-times",
                  "at the end, print the frames over 20 ms and their causes (benchmarks)",
                  [&options] { options.frameTimes = true; });
  flags.AddSwitch("--audio", "play sound headless too (a window always does)",
                  [&options] { options.audio = true; });
  flags.AddSwitch("--help", "this text", [&options] { options.help = true; });
  flags.AddSwitch("--version", "print the version", [&options] { options.version = true; });
}

}  // namespace tev::desktop

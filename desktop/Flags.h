// Command-line flags of the desktop program. A flag is one row of a table (name, value name,
// help, what to do with the value), so other parts of the program add their own flags next to
// the built-in ones without touching the parser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tev::desktop {

class FlagSet {
 public:
  // A flag with a value ("--frames 120"). `apply` answers false for a value it refuses;
  // `expects`, when given, says in the error what it takes ("a stage from 1 to 1000").
  void AddValue(const std::string& name, const std::string& valueName, const std::string& help,
                std::function<bool(const std::string& value)> apply,
                const std::string& expects = "");
  // A flag without a value ("--headless").
  void AddSwitch(const std::string& name, const std::string& help, std::function<void()> apply);

  // Applies every flag in order; false with `error` set on an unknown flag, a missing value
  // or a refused one.
  bool Parse(const std::vector<std::string>& args, std::string* error) const;
  std::string Usage(const std::string& program) const;

 private:
  struct Flag {
    std::string name;
    std::string valueName;  // empty for switches
    std::string help;
    std::function<bool(const std::string&)> apply;
    std::string expects;
  };
  std::vector<Flag> flags_;
};

// What the built-in flags set.
struct Options {
  std::string assets;
  std::string writable;
  std::optional<uint32_t> seed;
  bool headless = false;
  std::optional<long> frames;
  std::string script;
  std::string screenshot;
  bool gallery = false;
  bool developerKeys = false;
  bool frameTimes = false;
  bool audio = false;
  bool help = false;
  bool version = false;
};

void AddBuiltInFlags(FlagSet& flags, Options& options);

// Whole decimal numbers only ("12", "-3"); none of "12x", "", " 1".
std::optional<long> ParseInteger(const std::string& text);

// The `apply` of a flag whose value is a text kept in `field`; an empty value is refused.
std::function<bool(const std::string& value)> KeepText(std::string& field);

}  // namespace tev::desktop

/*
 * Turns the words of a script command into a typed call of an entry point. Both commands walk the
 * entry table, which hands their visitor each entry's description together with an action that
 * carries its parameter types. RunEntry uses those types to check the arguments before it calls
 * the action, so a bad argument stops the command with nothing run. Message bytes are built by
 * ParseMessageArgs for either command.
 */
#include "host/BridgeScript.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "bridge/HostProtocol.h"
#include "bridge/entry/EntryTable.h"

namespace tev::host {

namespace hp = HostProtocol;

namespace {

// A whole decimal number in [lo, hi]; nothing else.
std::optional<int64_t> ParseNumber(const std::string& text, int64_t lo, int64_t hi) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  // from_chars accepts no leading space or plus sign and reports an overflow as a failure.
  // Comparing stop with end turns away "12x", whose leading 12 would parse on its own.
  if (text.empty() || failure != std::errc() || stop != end || value < lo || value > hi) {
    return std::nullopt;
  }
  return value;
}

// Splits at the first colon only, so "str:a:b" sends the text "a:b". On failure nothing has been
// appended.
bool AppendArg(const std::string& arg, std::vector<signed char>* bytes, std::string* error) {
  const size_t colon = arg.find(':');
  const std::string kind = arg.substr(0, colon);
  const std::string value = colon == std::string::npos ? "" : arg.substr(colon + 1);
  // Without a colon, substr gives the whole word as the kind, so a bare "str" would pass for an
  // empty text if the colon were not tested too.
  if (colon != std::string::npos && kind == "str") {
    bytes->insert(bytes->end(), value.begin(), value.end());
    bytes->push_back(0);
    return true;
  }
  const struct {
    const char* kind;
    int64_t lo;
    int64_t hi;
    int size;
  } kinds[] = {
      {"u8", 0, UINT8_MAX, 1}, {"i8", INT8_MIN, INT8_MAX, 1}, {"i32", INT32_MIN, INT32_MAX, 4}};
  for (const auto& k : kinds) {
    if (colon == std::string::npos || kind != k.kind) continue;
    const std::optional<int64_t> number = ParseNumber(value, k.lo, k.hi);
    if (!number) {
      *error = "\"" + arg + "\": " + k.kind + " takes a whole number from " + std::to_string(k.lo) +
               " to " + std::to_string(k.hi);
      return false;
    }
    if (k.size == 4) {
      hp::AppendMessageInt(*bytes, static_cast<int32_t>(*number));
    } else {
      // Both one-byte kinds end as the same bits: u8:200 and i8:-56 each append the byte 0xC8.
      bytes->push_back(static_cast<signed char>(static_cast<uint8_t>(*number)));
    }
    return true;
  }
  *error = "\"" + arg + "\" is none of u8:N, i8:N, i32:N, str:TEXT";
  return false;
}

// How a script writes a parameter: 'S' a text, 'I' an int.
template <typename T>
constexpr char kParameterKind = 'S';
template <>
constexpr char kParameterKind<int> = 'I';

// An argument already checked against its kind.
template <typename T>
T ReadArgument(const std::string& arg);
template <>
std::string ReadArgument(const std::string& arg) {
  // Only the two quote characters alone mean empty; any other text is passed on with its quotes.
  return arg == "\"\"" ? std::string() : arg;
}
template <>
int ReadArgument(const std::string& arg) {
  // RunEntry has already parsed this text with the same limits, so the fallback 0 is not reached
  // from there.
  return static_cast<int>(ParseNumber(arg, INT32_MIN, INT32_MAX).value_or(0));
}

template <typename... P, size_t... I>
void RunWithArguments(EntryPoints::Action<P...> action, const std::vector<std::string>& args,
                      std::index_sequence<I...>) {
  action(ReadArgument<P>(args[I])...);
}

// Runs an entry point with its arguments read in the order of its parameters; one that takes
// a message takes the arguments of msg.
template <typename... P>
bool RunEntry(const std::string& name, EntryPoints::Action<P...> action,
              const std::vector<std::string>& args, std::string* error) {
  // Decided at compile time, because ReadArgument is defined for texts and ints only and the other
  // branch could not be built for HostBytes.
  if constexpr (sizeof...(P) == 1 && (std::is_same_v<P, hp::HostBytes> && ...)) {
    const std::optional<std::vector<signed char>> bytes = ParseMessageArgs(args, error);
    if (!bytes) return false;
    // HostBytes is made from a raw pointer and a size, so the vector must live until the action
    // returns.
    action(hp::HostBytes{bytes->data(), bytes->size()});
    return true;
  } else {
    // One letter per parameter: an action taking a text and two ints gives "SII", one without
    // parameters gives an empty string.
    const std::string kinds{kParameterKind<P>...};
    if (args.size() != kinds.size()) {
      *error = name + " takes " + std::to_string(kinds.size()) + " arguments (" +
               (kinds.empty() ? "none" : kinds) + ": S a text, I an int)";
      return false;
    }
    // The ints are all checked before the call, since ReadArgument has no way to report an error.
    for (size_t i = 0; i < args.size(); ++i) {
      if (kinds[i] == 'I' && !ParseNumber(args[i], INT32_MIN, INT32_MAX)) {
        *error = "argument " + std::to_string(i + 1) + " of " + name + " is an int, not \"" +
                 args[i] + "\"";
        return false;
      }
    }
    RunWithArguments(action, args, std::index_sequence_for<P...>());
    return true;
  }
}

std::string EntryNames() {
  std::string names;
  for (const hp::EntryPoint& entry : hp::kEntryPoints) {
    names += (names.empty() ? "" : ", ") + std::string(entry.name);
  }
  return names;
}

}  // namespace

std::optional<std::vector<signed char>> ParseMessageArgs(const std::vector<std::string>& args,
                                                         std::string* error) {
  // Only the length is tested: any single byte is accepted as the code.
  if (args.empty() || args[0].size() != 1) {
    *error = "the message code is one letter";
    return std::nullopt;
  }
  std::vector<signed char> bytes{static_cast<signed char>(args[0][0])};
  for (size_t i = 1; i < args.size(); ++i) {
    if (!AppendArg(args[i], &bytes, error)) return std::nullopt;
  }
  return bytes;
}

// Through the entry point that takes a message.
bool RunMsgCommand(const std::vector<std::string>& args, std::string* error) {
  bool found = false;
  bool ran = false;
  EntryPoints::ForEachEntryPoint([&](const hp::EntryPoint& entry, auto action) {
    // The visitor is instantiated for each action type, so the entry is picked by its signature
    // and not by its name. The found flag keeps a second entry of that signature from running too.
    if constexpr (std::is_same_v<decltype(action), EntryPoints::Action<hp::HostBytes>>) {
      if (found) return;
      found = true;
      ran = RunEntry(entry.name, action, args, error);
    }
  });
  return ran;
}

bool RunEntryCommand(const std::vector<std::string>& args, std::string* error) {
  if (args.empty()) {
    *error = "name an entry point: " + EntryNames();
    return false;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  bool found = false;
  bool ran = false;
  EntryPoints::ForEachEntryPoint([&](const hp::EntryPoint& entry, auto action) {
    if (found || args[0] != entry.name) return;
    found = true;
    ran = RunEntry(args[0], action, rest, error);
  });
  // RunEntry sets its own error, so this text is written only when no name matched.
  if (!found) *error = "no entry point \"" + args[0] + "\"; there are " + EntryNames();
  return ran;
}

}  // namespace tev::host

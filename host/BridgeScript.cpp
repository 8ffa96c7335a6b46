#include "host/BridgeScript.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <map>

#include "bridge/EntryPoints.h"

namespace tev::host {

namespace {

// A whole decimal number in [lo, hi]; nothing else.
std::optional<int64_t> ParseNumber(const std::string& text, int64_t lo, int64_t hi) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc() || stop != end || value < lo || value > hi) {
    return std::nullopt;
  }
  return value;
}

bool AppendArg(const std::string& arg, std::vector<signed char>* bytes, std::string* error) {
  const size_t colon = arg.find(':');
  const std::string kind = arg.substr(0, colon);
  const std::string value = colon == std::string::npos ? "" : arg.substr(colon + 1);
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
    const auto bits = static_cast<uint32_t>(*number);
    for (int shift = 8 * (k.size - 1); shift >= 0; shift -= 8) {
      bytes->push_back(static_cast<signed char>(static_cast<uint8_t>(bits >> shift)));
    }
    return true;
  }
  *error = "\"" + arg + "\" is none of u8:N, i8:N, i32:N, str:TEXT";
  return false;
}

// An entry point's parameters: 'S' a text, 'I' an int.
struct Entry {
  const char* parameters;
  std::function<void(const std::vector<std::string>& texts, const std::vector<int>& ints)> call;
};

const std::map<std::string, Entry>& Entries() {
  using Texts = std::vector<std::string>;
  using Ints = std::vector<int>;
  static const std::map<std::string, Entry> entries = {
      {"doneAppName", {"S", [](const Texts& t, const Ints&) { EntryPoints::doneAppName(t[0]); }}},
      {"doneAppVersion",
       {"S", [](const Texts& t, const Ints&) { EntryPoints::doneAppVersion(t[0]); }}},
      {"doneGooPlayNation",
       {"S", [](const Texts& t, const Ints&) { EntryPoints::doneGooPlayNation(t[0]); }}},
      {"doneCountryCode",
       {"I", [](const Texts&, const Ints& i) { EntryPoints::doneCountryCode(i[0]); }}},
      {"doneLangageCode",
       {"I", [](const Texts&, const Ints& i) { EntryPoints::doneLangageCode(i[0]); }}},
      {"doneGooPlaySavedgameLoad",
       {"S", [](const Texts& t, const Ints&) { EntryPoints::doneGooPlaySavedgameLoad(t[0]); }}},
      {"doneInappList",
       {"S", [](const Texts& t, const Ints&) { EntryPoints::doneInappList(t[0]); }}},
      {"doneGooPlayGameReady",
       {"S", [](const Texts& t, const Ints&) { EntryPoints::doneGooPlayGameReady(t[0]); }}},
      {"doneGooPlayGameStart",
       {"SII", [](const Texts& t,
                  const Ints& i) { EntryPoints::doneGooPlayGameStart(t[0], i[0], i[1]); }}},
      {"GoldRwdVdAdEnd", {"", [](const Texts&, const Ints&) { EntryPoints::GoldRwdVdAdEnd(); }}},
      {"ItemRwdVdAdEnd", {"", [](const Texts&, const Ints&) { EntryPoints::ItemRwdVdAdEnd(); }}},
  };
  return entries;
}

std::string EntryNames() {
  std::string names = "doneGooPlayMessage";
  for (const auto& entry : Entries()) names += ", " + entry.first;
  return names;
}

}  // namespace

std::optional<std::vector<signed char>> ParseMessageArgs(const std::vector<std::string>& args,
                                                         std::string* error) {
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

bool RunMsgCommand(const std::vector<std::string>& args, std::string* error) {
  const std::optional<std::vector<signed char>> bytes = ParseMessageArgs(args, error);
  if (!bytes) return false;
  EntryPoints::doneGooPlayMessage(bytes->data(), bytes->size());
  return true;
}

bool RunEntryCommand(const std::vector<std::string>& args, std::string* error) {
  if (args.empty()) {
    *error = "name an entry point: " + EntryNames();
    return false;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "doneGooPlayMessage") return RunMsgCommand(rest, error);
  const auto found = Entries().find(args[0]);
  if (found == Entries().end()) {
    *error = "no entry point \"" + args[0] + "\"; there are " + EntryNames();
    return false;
  }
  const std::string parameters = found->second.parameters;
  if (rest.size() != parameters.size()) {
    *error = args[0] + " takes " + std::to_string(parameters.size()) + " arguments (" +
             (parameters.empty() ? "none" : parameters) + ": S a text, I an int)";
    return false;
  }
  std::vector<std::string> texts;
  std::vector<int> ints;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (parameters[i] == 'S') {
      texts.push_back(rest[i] == "\"\"" ? std::string() : rest[i]);
      continue;
    }
    const std::optional<int64_t> number = ParseNumber(rest[i], INT32_MIN, INT32_MAX);
    if (!number) {
      *error = "argument " + std::to_string(i + 1) + " of " + args[0] + " is an int, not \"" +
               rest[i] + "\"";
      return false;
    }
    ints.push_back(static_cast<int>(*number));
  }
  found->second.call(texts, ints);
  return true;
}

}  // namespace tev::host

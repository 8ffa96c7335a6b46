#include "host/BridgeScript.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string_view>

#include "bridge/HostProtocol.h"
#include "bridge/entry/EntryPoints.h"
#include "host/JniSignature.h"

namespace tev::host {

namespace hp = HostProtocol;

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
    if (k.size == 4) {
      hp::AppendMessageInt(*bytes, static_cast<int32_t>(*number));
    } else {
      bytes->push_back(static_cast<signed char>(static_cast<uint8_t>(*number)));
    }
    return true;
  }
  *error = "\"" + arg + "\" is none of u8:N, i8:N, i32:N, str:TEXT";
  return false;
}

using Texts = std::vector<std::string>;
using Ints = std::vector<int>;
using EntryCall = std::function<void(const Texts& texts, const Ints& ints)>;

// How a script runs each entry point of the protocol that takes texts and ints, once they are
// read in the order of its signature. The one that takes bytes is the msg command.
struct ScriptEntry {
  const hp::EntryPoint& entry;
  EntryCall call;
};

const std::vector<ScriptEntry>& Entries() {
  static const std::vector<ScriptEntry> entries = {
      {hp::kDoneAppName, [](const Texts& t, const Ints&) { EntryPoints::doneAppName(t[0]); }},
      {hp::kDoneAppVersion, [](const Texts& t, const Ints&) { EntryPoints::doneAppVersion(t[0]); }},
      {hp::kDoneGooPlayNation,
       [](const Texts& t, const Ints&) { EntryPoints::doneGooPlayNation(t[0]); }},
      {hp::kDoneCountryCode,
       [](const Texts&, const Ints& i) { EntryPoints::doneCountryCode(i[0]); }},
      {hp::kDoneLangageCode,
       [](const Texts&, const Ints& i) { EntryPoints::doneLangageCode(i[0]); }},
      {hp::kDoneGooPlaySavedgameLoad,
       [](const Texts& t, const Ints&) { EntryPoints::doneGooPlaySavedgameLoad(t[0]); }},
      {hp::kDoneInappList, [](const Texts& t, const Ints&) { EntryPoints::doneInappList(t[0]); }},
      {hp::kDoneGooPlayGameReady,
       [](const Texts& t, const Ints&) { EntryPoints::doneGooPlayGameReady(t[0]); }},
      {hp::kDoneGooPlayGameStart,
       [](const Texts& t, const Ints& i) { EntryPoints::doneGooPlayGameStart(t[0], i[0], i[1]); }},
      {hp::kGoldRwdVdAdEnd, [](const Texts&, const Ints&) { EntryPoints::GoldRwdVdAdEnd(); }},
      {hp::kItemRwdVdAdEnd, [](const Texts&, const Ints&) { EntryPoints::ItemRwdVdAdEnd(); }},
      {hp::kNativeCrossSet,
       [](const Texts& t, const Ints& i) {
         EntryPoints::NativeCrossSet(t[0], t[1], t[2], i[0], t[3], t[4], i[1]);
       }},
      {hp::kNativeMoreSet,
       [](const Texts& t, const Ints& i) {
         EntryPoints::NativeMoreSet(t[0], t[1], t[2], t[3], t[4], i[0], i[1]);
       }},
      {hp::kNativeInstallPackage,
       [](const Texts& t, const Ints&) { EntryPoints::NativeInstallPackage(t[0]); }},
  };
  return entries;
}

bool TakesBytes(const hp::EntryPoint& entry) {
  const std::optional<JniSignature> signature = ParseJniSignature(entry.signature);
  return signature && signature->parameters.size() == 1 &&
         signature->parameters[0] == JniType::Bytes;
}

// 'S' a text, 'I' an int, in the order of the entry point's signature.
std::string ParameterKinds(const hp::EntryPoint& entry) {
  std::string kinds;
  const std::optional<JniSignature> signature = ParseJniSignature(entry.signature);
  if (!signature) return kinds;
  for (JniType type : signature->parameters) kinds += type == JniType::String ? 'S' : 'I';
  return kinds;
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
  const auto byName = [&args](const hp::EntryPoint& entry) { return args[0] == entry.name; };
  const auto* entry =
      std::find_if(std::begin(hp::kEntryPoints), std::end(hp::kEntryPoints), byName);
  if (entry == std::end(hp::kEntryPoints)) {
    *error = "no entry point \"" + args[0] + "\"; there are " + EntryNames();
    return false;
  }
  if (TakesBytes(*entry)) return RunMsgCommand(rest, error);
  const auto found =
      std::find_if(Entries().begin(), Entries().end(), [entry](const ScriptEntry& e) {
        return std::string_view(e.entry.cls) == entry->cls &&
               std::string_view(e.entry.name) == entry->name;
      });
  if (found == Entries().end()) {
    *error = args[0] + " cannot be run from a script";
    return false;
  }
  const std::string parameters = ParameterKinds(*entry);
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
  found->call(texts, ints);
  return true;
}

}  // namespace tev::host

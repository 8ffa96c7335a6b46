/*
 * Reads a JNI signature from left to right by cutting types off the front of a string view until
 * nothing is left. For "(ILjava/lang/String;)V" the loop stores Int and String, stops at the
 * closing bracket, and the last TakeType gives Void as the result.
 */
#include "host/JniSignature.h"

namespace tev::host {

namespace {

// Takes one type off the front of `text`.
std::optional<JniType> TakeType(std::string_view& text) {
  static constexpr std::string_view kString = "Ljava/lang/String;";
  static constexpr std::string_view kBytes = "[B";
  // substr stops at the end of the text, so a rest that is too short merely fails to match.
  if (text.substr(0, kString.size()) == kString) {
    text.remove_prefix(kString.size());
    return JniType::String;
  }
  if (text.substr(0, kBytes.size()) == kBytes) {
    text.remove_prefix(kBytes.size());
    return JniType::Bytes;
  }
  if (text.empty()) return std::nullopt;
  const char code = text.front();
  text.remove_prefix(1);
  switch (code) {
    case 'V':
      return JniType::Void;
    case 'I':
      return JniType::Int;
    case 'J':
      return JniType::Long;
    case 'Z':
      return JniType::Boolean;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<JniSignature> ParseJniSignature(std::string_view signature) {
  if (signature.empty() || signature.front() != '(') return std::nullopt;
  signature.remove_prefix(1);
  JniSignature parsed;
  while (!signature.empty() && signature.front() != ')') {
    const std::optional<JniType> type = TakeType(signature);
    if (!type || *type == JniType::Void) return std::nullopt;
    parsed.parameters.push_back(*type);
  }
  if (signature.empty()) return std::nullopt;
  signature.remove_prefix(1);
  const std::optional<JniType> result = TakeType(signature);
  // Text left after the result type, as in "()VI", makes the whole signature malformed.
  if (!result || !signature.empty()) return std::nullopt;
  parsed.result = *result;
  return parsed;
}

}  // namespace tev::host

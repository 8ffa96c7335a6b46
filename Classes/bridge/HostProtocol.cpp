/*
 * Turns the protocol tables into working lookups, readers and writers. An incoming message is
 * measured by its letter, then HostMessage decodes its payload once; the MessageWith functions
 * write the same byte layouts in the other direction.
 */
#include "bridge/HostProtocol.h"

namespace HostProtocol {

std::optional<tev::JavaMethod> FindHostMethod(const HostMethod& method) {
  return tev::JavaCall::FindStaticMethod(method.cls, method.name, method.signature);
}

std::string CallForText(const HostMethod& method) {
  const std::optional<tev::JavaMethod> found = FindHostMethod(method);
  if (!found) return {};
  const tev::JavaValue answer = found->Call();
  // A method without a text result leaves another alternative in the variant, so get_if gives null
  // and the caller gets an empty string, just as for a missing method.
  const auto* text = std::get_if<std::string>(&answer);
  return text != nullptr ? *text : std::string();
}

const HostMethod& MethodOfForm(MessageForm form) {
  switch (form) {
    case MessageForm::Text:
      return kSendText;
    case MessageForm::Bytes:
      return kSendBytes;
    case MessageForm::Numbers:
      break;
  }
  return kSendNumbers;
}

size_t RequiredMessageLength(signed char letter) {
  for (const IncomingMessage& message : kIncomingLetters) {
    if (message.letter == letter) return message.length;
  }
  return 1;
}

namespace {

template <typename T>
T ReadPayload(const signed char* message);

template <>
NoPayload ReadPayload(const signed char*) {
  return {};
}

template <>
signed char ReadPayload(const signed char* message) {
  return message[1];
}

template <>
int32_t ReadPayload(const signed char* message) {
  uint32_t value = 0;
  // The cast stops sign extension: bytes 0, 0, 1, -12 read as 0, 0, 1, 244 and give 256 + 244 =
  // 500. Without it -12 would set all the higher bits.
  for (int i = 1; i <= 4; ++i) value = value << 8 | static_cast<uint8_t>(message[i]);
  return static_cast<int32_t>(value);
}

template <>
ByteAndText ReadPayload(const signed char* message) {
  // The text is not copied; it points into the message. In a message of just two bytes, byte 2 is
  // the closing zero, so the text is empty.
  return {message[1], reinterpret_cast<const char*>(message + 2)};
}

}  // namespace

HostMessage::HostMessage(signed char* bytes) : bytes_(bytes) {
  switch (bytes[0]) {
// Each table row becomes one case that stores its payload type. With an unknown letter the variant
// keeps its first alternative, NoPayload.
#define TEVALON_HOST_LETTER_READ(id, letter, payload)       \
  case id:                                                  \
    payload_.emplace<payload>(ReadPayload<payload>(bytes)); \
    break;
    TEVALON_HOST_LETTERS(TEVALON_HOST_LETTER_READ)
#undef TEVALON_HOST_LETTER_READ
    default:  // unknown letters carry nothing the bridge knows
      break;
  }
}

std::vector<signed char> MessageWithByte(IncomingLetter letter, signed char value) {
  return {letter, value};
}

std::vector<signed char> MessageWithInt(IncomingLetter letter, int32_t value) {
  std::vector<signed char> bytes{letter};
  AppendMessageInt(bytes, value);
  return bytes;
}

std::vector<signed char> MessageWithByteAndText(IncomingLetter letter, signed char value,
                                                std::string_view text) {
  std::vector<signed char> bytes;
  // Three more than the text: the letter, the value byte and the closing zero.
  bytes.reserve(text.size() + 3);
  bytes.push_back(letter);
  bytes.push_back(value);
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

void AppendMessageInt(std::vector<signed char>& bytes, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // Highest byte first, matching ReadPayload: 500 is appended as 0, 0, 1, -12.
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<signed char>(static_cast<uint8_t>(bits >> shift)));
  }
}

std::string JniExportName(const EntryPoint& entry) {
  std::string name = "Java_";
  const auto append = [&name](const char* part) {
    for (const char* c = part; *c != '\0'; ++c) {
      if (*c == '/') {
        name += '_';
      } else if (*c == '_') {
        // Escaped so that it stays distinct from a slash: "a_b/c" becomes "a_1b_c". The signature
        // plays no part, so overloads of one method would share a name.
        name += "_1";
      } else {
        name += *c;
      }
    }
  };
  append(entry.cls);
  name += '_';
  append(entry.name);
  return name;
}

}  // namespace HostProtocol

/*
 * Turns match messages into packet bytes and back, both driven by one table that gives each kind
 * its layout. Encoding writes the kind byte and then the fields of that layout; decoding looks the
 * kind up and has DecodeFields check the size and read the same fields, so the two switches must
 * change together. No state is kept between calls.
 */
#include "match/MatchWire.h"

#include <algorithm>
#include <utility>

#include "state/MetaInfo.h"

namespace tev::match {

namespace {

// What follows the kind byte: nothing, one map byte, a four-byte number, or two texts, flag before
// name.
enum class Layout { Bare, Map, Count, Texts };

struct KindRow {
  MatchKind kind;
  Layout layout;
  const char* name;
};

// A kind needs a row here to travel: without one, encoding yields the kind byte alone and decoding
// refuses it as unknown.
constexpr KindRow kKinds[] = {
    {MatchKind::Join, Layout::Texts, "join"},
    {MatchKind::MapChoice, Layout::Map, "map choice"},
    {MatchKind::StartRematch, Layout::Bare, "start rematch"},
    {MatchKind::Leave, Layout::Bare, "leave"},
    {MatchKind::Count, Layout::Count, "count"},
    {MatchKind::Rematch, Layout::Bare, "rematch"},
    {MatchKind::Paired, Layout::Texts, "paired"},
    {MatchKind::MapRequest, Layout::Bare, "map request"},
    {MatchKind::Start, Layout::Map, "start"},
    {MatchKind::OpponentLeft, Layout::Bare, "opponent left"},
};

constexpr size_t kTextMax = UINT8_MAX;  // a text field carries its length in one byte

const KindRow* FindKind(uint8_t byte) {
  for (const KindRow& row : kKinds) {
    if (static_cast<uint8_t>(row.kind) == byte) return &row;
  }
  return nullptr;
}

void AppendText(const std::string& text, std::vector<uint8_t>* bytes) {
  // The cut counts bytes, not characters: a text of 300 bytes goes out as length 255 and its first
  // 255 bytes.
  const size_t length = std::min(text.size(), kTextMax);
  bytes->push_back(static_cast<uint8_t>(length));
  bytes->insert(bytes->end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// The text field at `*at`, moving `*at` past it; nothing when it runs past the end.
std::optional<std::string> ReadText(const uint8_t* data, size_t size, size_t* at) {
  if (*at >= size) return std::nullopt;
  const size_t length = data[*at];
  // The check above leaves at least the length byte, so this subtraction cannot wrap. With size 5
  // and *at 1, three bytes follow the length: 3 passes, 4 fails.
  if (size - *at - 1 < length) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(data + *at + 1), length);
  *at += 1 + length;
  return text;
}

// Returns false so that a check can give its reason and fail in one statement; a null `error`
// drops the reason.
bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

bool DecodeFields(const KindRow& row, const uint8_t* data, size_t size, MatchMessage* message,
                  std::string* error) {
  const std::string kind = row.name;
  switch (row.layout) {
    case Layout::Bare:
      return size == 1 ||
             Fail(error, kind + " carries nothing, got " + std::to_string(size) + " bytes");
    case Layout::Map: {
      if (size != 2) return Fail(error, kind + " is 2 bytes, got " + std::to_string(size));
      const MetaInfo* meta = MetaInfo::GetInstance();
      // Stored before the range check, which is fine because DecodeMatchMessage drops the whole
      // message on failure.
      message->number = data[1];
      if (message->number < meta->multiMapMin || message->number > meta->multiMapMax) {
        return Fail(error, kind + ": map " + std::to_string(message->number) + " is not " +
                               std::to_string(meta->multiMapMin) + " to " +
                               std::to_string(meta->multiMapMax));
      }
      return true;
    }
    case Layout::Count: {
      if (size != 5) return Fail(error, kind + " is 5 bytes, got " + std::to_string(size));
      // Most significant byte first, as the encoder writes it: 0, 0, 1, 2 gives 258. Widening to
      // unsigned first keeps the top shift from overflowing a signed int.
      const uint32_t bits = uint32_t(data[1]) << 24 | uint32_t(data[2]) << 16 |
                            uint32_t(data[3]) << 8 | uint32_t(data[4]);
      message->number = static_cast<int32_t>(bits);
      if (message->number < 0) {
        return Fail(error, kind + ": " + std::to_string(message->number) + " is negative");
      }
      return true;
    }
    case Layout::Texts: {
      size_t at = 1;
      std::optional<std::string> flag = ReadText(data, size, &at);
      std::optional<std::string> name = flag ? ReadText(data, size, &at) : std::nullopt;
      // Both texts must end exactly at the packet's end, so trailing bytes are refused too: "us"
      // and "Al" need 1 + 3 + 3 = 7 bytes.
      if (!name || at != size) return Fail(error, kind + ": texts do not fill the message");
      message->flag = std::move(*flag);
      message->name = std::move(*name);
      return true;
    }
  }
  return Fail(error, kind + ": no layout");
}

}  // namespace

MatchMessage MakeMessage(MatchKind kind, int number) {
  MatchMessage message;
  message.kind = kind;
  message.number = number;
  return message;
}

MatchMessage MakeTextMessage(MatchKind kind, std::string flag, std::string name) {
  MatchMessage message = MakeMessage(kind);
  message.flag = std::move(flag);
  message.name = std::move(name);
  return message;
}

std::vector<uint8_t> EncodeMatchMessage(const MatchMessage& message) {
  std::vector<uint8_t> bytes{static_cast<uint8_t>(message.kind)};
  const KindRow* row = FindKind(bytes[0]);
  if (row == nullptr) return bytes;
  switch (row->layout) {
    case Layout::Bare:
      break;
    case Layout::Map:
      // Only the low byte is written; the map range is checked on decoding, not here.
      bytes.push_back(static_cast<uint8_t>(message.number));
      break;
    case Layout::Count: {
      const auto bits = static_cast<uint32_t>(message.number);
      for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(uint8_t(bits >> shift));
      break;
    }
    case Layout::Texts:
      AppendText(message.flag, &bytes);
      AppendText(message.name, &bytes);
      break;
  }
  return bytes;
}

std::optional<MatchMessage> DecodeMatchMessage(const uint8_t* data, size_t size,
                                               std::string* error) {
  if (data == nullptr || size == 0) {
    Fail(error, "empty message");
    return std::nullopt;
  }
  const KindRow* row = FindKind(data[0]);
  if (row == nullptr) {
    Fail(error, "unknown kind " + std::to_string(data[0]));
    return std::nullopt;
  }
  MatchMessage message;
  message.kind = row->kind;
  if (!DecodeFields(*row, data, size, &message, error)) return std::nullopt;
  return message;
}

const char* MatchKindName(MatchKind kind) {
  const KindRow* row = FindKind(static_cast<uint8_t>(kind));
  return row != nullptr ? row->name : "unknown";
}

}  // namespace tev::match

/*
 * Turns tickets and instance messages into "|"-joined text and back. Encoding only joins; decoding
 * splits the text into a fixed number of fields and then checks each, so a caller gets a complete
 * value or none. A lone ticket and the two tickets of a pairing go through the same field check.
 */
#include "matchd/InstanceMessage.h"

#include <vector>

namespace tev::match {

namespace {

constexpr size_t kTicketFields = 7;
constexpr size_t kHeaderFields = 5;
constexpr size_t kMaxNumberDigits = 19;  // below 2^63
constexpr size_t kMaxAddress = 45;       // the longest IPv6 text
constexpr size_t kMaxText = 100;         // a flag or a name; the service checks them again

// Splits off the first `count` fields; the rest of the text is the last one.
std::vector<std::string> Split(const std::string& text, size_t count) {
  std::vector<std::string> fields;
  size_t from = 0;
  // Stops one field short of `count`, so later bars stay in the last field: "a|b|c|d" with a count
  // of 3 gives "a", "b" and "c|d". Too few bars give a shorter result, which callers notice by its
  // size.
  while (fields.size() + 1 < count) {
    const size_t bar = text.find('|', from);
    if (bar == std::string::npos) break;
    fields.push_back(text.substr(from, bar - from));
    from = bar + 1;
  }
  fields.push_back(text.substr(from));
  return fields;
}

std::optional<uint64_t> Number(const std::string& text) {
  // Nineteen digits always fit in 64 bits, so the loop below needs no overflow check.
  if (text.empty() || text.size() > kMaxNumberDigits) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + uint64_t(c - '0');
  }
  return value;
}

// Looks at length and characters only, not at the form of the address; the "?" that stands for an
// unreadable host is refused.
bool IsAddress(const std::string& text) {
  if (text.empty() || text.size() > kMaxAddress) return false;
  for (char c : text) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != '.' && c != ':') return false;
  }
  return true;
}

bool IsPlainText(const std::string& text) {
  // The bar test matters for a ticket's last field, where Split leaves any surplus bars.
  return !text.empty() && text.size() <= kMaxText && text.find('|') == std::string::npos;
}

// Reads seven fields from `first` on; the caller has made sure they exist.
std::optional<Ticket> TicketOf(const std::vector<std::string>& fields, size_t first) {
  const auto session = Number(fields[first]);
  const auto peer = Number(fields[first + 1]);
  const auto serial = Number(fields[first + 2]);
  // A peer above 32 bits is refused because the cast below would turn it into another id:
  // 4294967296 would become 0.
  if (!session || !peer || *peer > UINT32_MAX || !serial || !IsInstanceName(fields[first + 3]) ||
      !IsAddress(fields[first + 4]) || !IsPlainText(fields[first + 5]) ||
      !IsPlainText(fields[first + 6])) {
    return std::nullopt;
  }
  return Ticket{*session,          PeerId(*peer),     *serial,          fields[first + 3],
                fields[first + 4], fields[first + 5], fields[first + 6]};
}

}  // namespace

bool IsInstanceName(const std::string& name) {
  if (name.empty() || name.size() > 32) return false;
  for (char c : name) {
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!plain && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

std::string EncodeTicket(const Ticket& ticket) {
  // The order here must match the indexes in TicketOf.
  return std::to_string(ticket.session) + "|" + std::to_string(ticket.peer) + "|" +
         std::to_string(ticket.serial) + "|" + ticket.instance + "|" + ticket.address + "|" +
         ticket.flag + "|" + ticket.name;
}

std::optional<Ticket> DecodeTicket(const std::string& text) {
  const std::vector<std::string> fields = Split(text, kTicketFields);
  if (fields.size() != kTicketFields) return std::nullopt;
  return TicketOf(fields, 0);
}

std::string EncodeInstanceMessage(const InstanceMessage& message) {
  std::string text(1, char(message.kind));
  if (message.kind == InstanceKind::Paired) {
    return text + "|" + EncodeTicket(message.first) + "|" + EncodeTicket(message.second);
  }
  // The bar before `bytes` is written even when there are none, as in "g|5|7|12|9|", because the
  // decoder insists on five fields.
  return text + "|" + std::to_string(message.session) + "|" + std::to_string(message.to) + "|" +
         std::to_string(message.serial) + "|" + std::to_string(message.from) + "|" + message.bytes;
}

std::optional<InstanceMessage> DecodeInstanceMessage(const std::string& text) {
  if (text.size() < 2 || text[1] != '|') return std::nullopt;
  InstanceMessage message;
  // Any character can be held by the enum; one that is no known kind matches no case and ends in
  // the final return.
  message.kind = InstanceKind(text[0]);
  const std::string rest = text.substr(2);
  switch (message.kind) {
    case InstanceKind::Paired: {
      const std::vector<std::string> fields = Split(rest, 2 * kTicketFields);
      if (fields.size() != 2 * kTicketFields || fields.back().find('|') != std::string::npos) {
        return std::nullopt;
      }
      auto first = TicketOf(fields, 0), second = TicketOf(fields, kTicketFields);
      if (!first || !second) return std::nullopt;
      message.first = std::move(*first);
      message.second = std::move(*second);
      return message;
    }
    case InstanceKind::ToGuest:
    case InstanceKind::ToHost:
    case InstanceKind::GuestGone:
    case InstanceKind::Unpaired: {
      // Only the first four bars split, so `bytes` may hold bars of its own.
      const std::vector<std::string> fields = Split(rest, kHeaderFields);
      if (fields.size() != kHeaderFields) return std::nullopt;
      const auto session = Number(fields[0]), to = Number(fields[1]), serial = Number(fields[2]),
                 from = Number(fields[3]);
      if (!session || !to || !serial || !from) return std::nullopt;
      const bool carries =
          message.kind == InstanceKind::ToGuest || message.kind == InstanceKind::ToHost;
      // Refuses both mismatches: a relayed match message without bytes, and a GuestGone or
      // Unpaired with some.
      if (carries == fields[4].empty()) return std::nullopt;
      message.session = *session;
      message.to = *to;
      message.serial = *serial;
      message.from = *from;
      message.bytes = fields[4];
      return message;
    }
  }
  return std::nullopt;
}

}  // namespace tev::match

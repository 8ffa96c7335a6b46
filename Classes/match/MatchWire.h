// The messages between the desktop match service and its clients: one message per ENet packet,
// byte 0 its kind, then its fields. Both ends decode everything they receive with
// DecodeMatchMessage, which checks the length, the kind and the ranges before anything acts on
// a message, so a hostile peer reaches no other code with bytes of its own choosing.
// README.md beside this file documents the set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tev::match {

// Sent as the connect data of the ENet connection; the service refuses any other.
constexpr uint32_t kProtocolVersion = 1;
// Either end counts the other as gone after 5 to 10 seconds without an answer.
constexpr uint32_t kPeerTimeoutMinimumMs = 5000;
constexpr uint32_t kPeerTimeoutMaximumMs = 10000;

enum class MatchKind : uint8_t {
  // client to service
  Join = 'J',          // flag, name: queue me for a match
  MapChoice = 'M',     // map: the map I was asked to choose
  StartRematch = 'S',  // both of us asked for a rematch: start it
  Leave = 'L',         // I left the match (or stopped waiting)
  // both ways: sent by a client, relayed by the service to the opponent
  Count = 'C',    // number: boxes on goals
  Rematch = 'R',  // I ask for a rematch
  // service to client
  Paired = 'P',        // flag, name: your opponent
  MapRequest = 'Q',    // choose the map of the next match
  Start = 'G',         // map: the match starts on it
  OpponentLeft = 'X',  // your opponent left or lost its connection
};

struct MatchMessage {
  MatchKind kind = MatchKind::Leave;
  int number = 0;    // MapChoice and Start: the map; Count: the count
  std::string flag;  // Join and Paired
  std::string name;  // Join and Paired
};

MatchMessage MakeMessage(MatchKind kind, int number = 0);
MatchMessage MakeTextMessage(MatchKind kind, std::string flag, std::string name);

// Texts longer than a field holds are cut (the sender checks its names first).
std::vector<uint8_t> EncodeMatchMessage(const MatchMessage& message);

// Nothing, with `error` saying why, when the bytes are not exactly one well-formed message:
// a kind outside the set, a length other than the kind's, a map outside the match range, a
// negative count. The texts come back as sent; CheckFlag and CheckName (MatchNames.h) decide
// what may be shown.
std::optional<MatchMessage> DecodeMatchMessage(const uint8_t* data, size_t size,
                                               std::string* error);

// The kind's name for log lines.
const char* MatchKindName(MatchKind kind);

}  // namespace tev::match

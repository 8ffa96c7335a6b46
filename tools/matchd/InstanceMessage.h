// What instances of the match service tell each other through Redis: a waiting player's ticket,
// the pairing of two tickets, and the few messages of a match whose players are on two
// instances. Text fields joined by "|" (no name or flag the service passes on holds one), so
// the queue's scripts can read tickets too. Everything read back is checked: Redis is shared,
// and a field that does not parse drops the whole message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "matchd/MatchLog.h"

namespace tev::match {

// One waiting spell of one player: `serial` tells spells of the same peer apart.
struct Ticket {
  uint64_t session = 0;  // of the instance the player is connected to
  PeerId peer = 0;
  uint64_t serial = 0;
  std::string instance;  // its name, for the log
  std::string address;   // the player's host, which cool-downs are kept by
  std::string flag;
  std::string name;
};

std::string EncodeTicket(const Ticket& ticket);
std::optional<Ticket> DecodeTicket(const std::string& text);

// An instance name of 1 to 32 letters, digits, '.', '_' or '-'.
bool IsInstanceName(const std::string& name);

enum class InstanceKind : char {
  Paired = 'P',     // two tickets taken from the queue, the older first (written by the queue)
  ToGuest = 'F',    // a match message for a player relayed from the match's instance
  ToHost = 'f',     // a match message from a relayed player to the match's instance
  GuestGone = 'g',  // the relayed player left the match, or never took it up
  Unpaired = 'U',   // the older ticket's player had gone: wait again, at the front
};

// Between two instances: the sender's session, the player addressed, the spell or peer that
// tells it apart, and the other side (see each kind); `bytes` is a match message.
struct InstanceMessage {
  InstanceKind kind = InstanceKind::ToGuest;
  uint64_t session = 0;
  uint64_t to = 0;
  uint64_t serial = 0;
  uint64_t from = 0;
  std::string bytes;
  Ticket first, second;  // of Paired
};

std::string EncodeInstanceMessage(const InstanceMessage& message);
std::optional<InstanceMessage> DecodeInstanceMessage(const std::string& text);

}  // namespace tev::match

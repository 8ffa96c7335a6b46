// A client of the match service for tests: one ENet connection to a service on loopback, the
// messages it received (decoded, or kept as malformed) and whether the service dropped it.
// Nothing runs by itself: Service() handles what arrived, so a test interleaves it with the
// server's own steps on one thread.
#pragma once

#include <cstdint>
#include <vector>

#include "match/MatchWire.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

class MatchTestClient {
 public:
  // Starts connecting to 127.0.0.1:port with `version` as the connect data, from `from` (a
  // loopback address: each stands for another player's host).
  MatchTestClient(uint16_t port, uint32_t version = tev::match::kProtocolVersion,
                  const char* from = "127.0.0.1");
  ~MatchTestClient();
  MatchTestClient(const MatchTestClient&) = delete;
  MatchTestClient& operator=(const MatchTestClient&) = delete;

  void Service();
  void SendBytes(const std::vector<uint8_t>& bytes);
  void Send(const tev::match::MatchMessage& message);
  // A polite goodbye; the service sees it at once.
  void Disconnect();

  bool IsConnected() const { return connected_; }
  bool WasDropped() const { return dropped_; }
  int MalformedCount() const { return malformed_; }
  // The received messages of `kind`, in order.
  std::vector<tev::match::MatchMessage> Received(tev::match::MatchKind kind) const;

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
  bool dropped_ = false;
  int malformed_ = 0;
  std::vector<tev::match::MatchMessage> received_;
};

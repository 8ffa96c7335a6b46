/*
 * Drives a single ENet peer without a thread of its own. The constructor only starts the
 * handshake; connection state and messages change in Service(), so a caller keeps calling it, also
 * after Disconnect(), to see the result. Sends are flushed at once.
 */
#include "tests/support/MatchTestClient.h"

#include <enet/enet.h>

using tev::match::MatchKind;
using tev::match::MatchMessage;

MatchTestClient::MatchTestClient(uint16_t port, uint32_t version, const char* from) {
  // The zeroed port lets the system pick a free one, so several clients can share an address.
  ENetAddress local{};
  enet_address_set_host_ip(&local, from);
  host_ = enet_host_create(&local, 1, 1, 0, 0);
  // Without a host peer_ stays null too, and servicing, sending and disconnecting then do nothing.
  if (host_ == nullptr) return;
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  peer_ = enet_host_connect(host_, &address, 1, version);
}

MatchTestClient::~MatchTestClient() {
  if (host_ != nullptr) enet_host_destroy(host_);
}

void MatchTestClient::Service() {
  if (host_ == nullptr) return;
  ENetEvent event;
  // Timeout 0 takes what has already arrived and does not wait.
  while (enet_host_service(host_, &event, 0) > 0) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        connected_ = true;
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        connected_ = false;
        dropped_ = true;
        // ENet resets the peer on this event; with null here, later sends and goodbyes return
        // early.
        peer_ = nullptr;
        break;
      case ENET_EVENT_TYPE_RECEIVE: {
        const auto message =
            tev::match::DecodeMatchMessage(event.packet->data, event.packet->dataLength, nullptr);
        if (message) {
          received_.push_back(*message);
        } else {
          ++malformed_;
        }
        enet_packet_destroy(event.packet);
        break;
      }
      case ENET_EVENT_TYPE_NONE:
        break;
    }
  }
}

void MatchTestClient::SendBytes(const std::vector<uint8_t>& bytes) {
  if (peer_ == nullptr) return;
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  // ENet takes over the packet only when the send succeeds, so a refused one is freed here.
  if (enet_peer_send(peer_, 0, packet) != 0) enet_packet_destroy(packet);
  enet_host_flush(host_);
}

void MatchTestClient::Send(const MatchMessage& message) {
  SendBytes(tev::match::EncodeMatchMessage(message));
}

void MatchTestClient::Disconnect() {
  if (peer_ == nullptr) return;
  enet_peer_disconnect(peer_, 0);
  enet_host_flush(host_);
}

std::vector<MatchMessage> MatchTestClient::Received(MatchKind kind) const {
  std::vector<MatchMessage> found;
  for (const MatchMessage& message : received_) {
    if (message.kind == kind) found.push_back(message);
  }
  return found;
}

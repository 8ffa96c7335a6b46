/*
 * Runs one ENet connection on a worker thread and trades messages with the game side through two
 * queues. Send fills outbox_, which Work swaps out and sends; Work decodes what comes in, and
 * Deliver puts it in inbox_ for Poll. One mutex guards both queues, stopping_ and connected_,
 * while the ENet objects stay local to Work. The destructor sets stopping_ and joins, so it waits
 * for the worker's goodbye.
 */
#include "host/MatchClient.h"

#include <enet/enet.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "engine/platform/Log.h"

namespace tev::host {

namespace {

// The worker looks at its outbox at least this often while it waits for traffic.
constexpr enet_uint32 kPollMilliseconds = 5;
// How long a goodbye may take before the connection is simply dropped.
constexpr int kGoodbyeMilliseconds = 300;

bool InitializeEnet() {
  // The static runs the set-up once per process, even with several workers starting together, and
  // keeps a failure as the answer.
  static const bool ready = enet_initialize() == 0;
  return ready;
}

}  // namespace

bool MatchClient::SplitAddress(const std::string& address, std::string* host, uint16_t* port) {
  // The last colon splits, so "a:b:7000" gives host "a:b" and port 7000.
  const size_t colon = address.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == address.size()) return false;
  char* end = nullptr;
  const long number = std::strtol(address.c_str() + colon + 1, &end, 10);
  if (*end != '\0' || number < 1 || number > 65535) return false;
  *host = address.substr(0, colon);
  *port = static_cast<uint16_t>(number);
  return true;
}

MatchClient::MatchClient(std::string address, float connectSeconds)
    : address_(std::move(address)), connectSeconds_(connectSeconds) {
  // Started in the body, when every member the worker uses has been built.
  worker_ = std::thread([this] { Work(); });
}

MatchClient::~MatchClient() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  worker_.join();
}

void MatchClient::Send(const match::MatchMessage& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  // connected_ turns true on the worker, so sending can work before Poll has handed out Connected.
  if (connected_) outbox_.push_back(match::EncodeMatchMessage(message));
}

std::vector<MatchClient::Event> MatchClient::Poll() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<Event> events;
  events.swap(inbox_);
  return events;
}

// Takes the lock itself, so a caller must not hold mutex_. State and event change together:
// whoever polls Lost finds Send already dropping messages.
void MatchClient::Deliver(Event event) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (event.kind == EventKind::Connected) connected_ = true;
  if (event.kind == EventKind::Lost) {
    connected_ = false;
    outbox_.clear();
  }
  inbox_.push_back(std::move(event));
}

void MatchClient::Work() {
  std::string hostName;
  ENetAddress address{};
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  // The conditions run in order and stop at the first failure, so host is set only if its creation
  // succeeded. The client host has one peer and one channel, and the protocol version travels with
  // the connect request.
  if (!InitializeEnet() || !SplitAddress(address_, &hostName, &address.port) ||
      enet_address_set_host(&address, hostName.c_str()) != 0 ||
      (host = enet_host_create(nullptr, 1, 1, 0, 0)) == nullptr ||
      (peer = enet_host_connect(host, &address, 1, match::kProtocolVersion)) == nullptr) {
    Log("MatchClient : cannot reach the match service at %s", address_.c_str());
    if (host != nullptr) enet_host_destroy(host);
    Deliver({EventKind::Unreachable, {}});
    return;
  }
  enet_peer_timeout(peer, 0, match::kPeerTimeoutMinimumMs, match::kPeerTimeoutMaximumMs);
  const auto connectDeadline =
      std::chrono::steady_clock::now() + std::chrono::duration<float>(connectSeconds_);
  bool connected = false;
  bool ended = false;
  while (!ended) {
    std::deque<std::vector<uint8_t>> outgoing;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      // Swapping keeps the lock short, so Send does not wait for network work.
      outgoing.swap(outbox_);
    }
    for (const std::vector<uint8_t>& bytes : outgoing) {
      ENetPacket* packet =
          enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
      // ENet owns a packet once it is queued; a refused one is still ours to free.
      if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
    }
    ENetEvent event;
    int got = enet_host_service(host, &event, kPollMilliseconds);
    while (got > 0 && !ended) {
      switch (event.type) {
        case ENET_EVENT_TYPE_CONNECT:
          connected = true;
          Log("MatchClient : connected to %s", address_.c_str());
          Deliver({EventKind::Connected, {}});
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          Log("MatchClient : %s %s", connected ? "lost the match service at" : "cannot reach",
              address_.c_str());
          // ENet reports a failed connect as a disconnect too, so connected tells the two apart.
          Deliver({connected ? EventKind::Lost : EventKind::Unreachable, {}});
          ended = true;
          break;
        case ENET_EVENT_TYPE_RECEIVE: {
          std::string error;
          std::optional<match::MatchMessage> message =
              match::DecodeMatchMessage(event.packet->data, event.packet->dataLength, &error);
          // A received packet belongs to the receiver; it is freed only after decoding has read
          // its bytes.
          enet_packet_destroy(event.packet);
          if (message) {
            Deliver({EventKind::Message, std::move(*message)});
          } else {
            Log("MatchClient : dropped a message of the service: %s", error.c_str());
          }
          break;
        }
        case ENET_EVENT_TYPE_NONE:
          break;
      }
      // Takes events already queued without waiting on the socket again, until none is left.
      if (!ended) got = enet_host_check_events(host, &event);
    }
    if (!connected && !ended && std::chrono::steady_clock::now() > connectDeadline) {
      Log("MatchClient : cannot reach the match service at %s", address_.c_str());
      Deliver({EventKind::Unreachable, {}});
      ended = true;
    }
  }
  if (!ended && connected) {
    // Leaving on purpose: wait briefly for the service to take note, so the opponent hears at
    // once instead of after a time-out.
    enet_peer_disconnect(peer, 0);
    ENetEvent event;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kGoodbyeMilliseconds);
    while (std::chrono::steady_clock::now() < deadline &&
           enet_host_service(host, &event, kPollMilliseconds) >= 0) {
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) break;
      // Late messages are thrown away, but their packets still need freeing.
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
  }
  if (!ended && !connected) enet_peer_reset(peer);
  enet_host_destroy(host);
}

}  // namespace tev::host

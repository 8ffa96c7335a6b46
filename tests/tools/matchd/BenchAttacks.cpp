#include "tests/tools/matchd/BenchAttacks.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "match/MatchWire.h"

namespace bench {

namespace {

using tev::match::MatchKind;

constexpr const char* kAttackerAddress = "127.0.2.1";
constexpr int kHoldConnections = 4095;
constexpr int kToggleConnections = 200;
// Each toggling peer keeps to the service's 20 messages a second.
constexpr auto kToggleEvery = std::chrono::milliseconds(50);
constexpr int kFloodPerStep = 200;

struct Named {
  Attack attack;
  const char* name;
};
constexpr Named kAttacks[] = {
    {Attack::None, "none"},   {Attack::Flood, "flood"},   {Attack::Hold, "hold"},
    {Attack::Snipe, "snipe"}, {Attack::Toggle, "toggle"},
};

void Send(ENetPeer* peer, const tev::match::MatchMessage& message, bool reliable = true) {
  const std::vector<uint8_t> bytes = tev::match::EncodeMatchMessage(message);
  enet_peer_send(
      peer, 0,
      enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
}

// One ENet host of the attacker's address and its connections to the service.
class Attacker {
 public:
  Attacker(uint16_t port, int connections) {
    ENetAddress local{};
    enet_address_set_host_ip(&local, kAttackerAddress);
    host_ = enet_host_create(&local, size_t(connections), 1, 0, 0);
    enet_address_set_host_ip(&service_, "127.0.0.1");
    service_.port = port;
  }
  ~Attacker() {
    if (host_ != nullptr) enet_host_destroy(host_);
  }
  bool Ready() const { return host_ != nullptr; }

  ENetPeer* Connect() {
    return enet_host_connect(host_, &service_, 1, tev::match::kProtocolVersion);
  }
  // Handles what arrived; `on` sees every event.
  template <typename On>
  void Service(On on) {
    ENetEvent event;
    int got = enet_host_service(host_, &event, 1);
    while (got > 0) {
      on(event);
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      got = enet_host_check_events(host_, &event);
    }
    enet_host_flush(host_);
  }

 private:
  ENetHost* host_ = nullptr;
  ENetAddress service_{};
};

bool IsKind(const ENetEvent& event, MatchKind kind) {
  return event.type == ENET_EVENT_TYPE_RECEIVE && event.packet->dataLength > 0 &&
         event.packet->data[0] == uint8_t(kind);
}

void Flood(Attacker& attacker, const std::atomic<bool>& stop, AttackFigures* figures) {
  ENetPeer* peer = attacker.Connect();
  bool connected = false;
  const std::vector<std::vector<uint8_t>> junk = {
      {'C', 0, 0, 0, 1}, {'Z'}, {'M', 200}, {'P', 0, 0}, {'C', 0, 1}, {'R'}, {'S'},
  };
  size_t next = 0;
  while (!stop.load()) {
    attacker.Service([&](const ENetEvent& event) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected = true, figures->connected = 1;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) connected = false;
    });
    if (!connected) continue;
    for (int i = 0; i < kFloodPerStep; ++i, ++next) {
      const std::vector<uint8_t>& bytes = junk[next % junk.size()];
      enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), 0));
    }
    figures->sent += kFloodPerStep;
  }
}

void Hold(Attacker& attacker, const std::atomic<bool>& stop, AttackFigures* figures) {
  for (int i = 0; i < kHoldConnections; ++i) attacker.Connect();
  int held = 0;
  while (!stop.load()) {
    attacker.Service([&](const ENetEvent& event) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) ++held;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) --held;
    });
    figures->connected = std::max(figures->connected.load(), held);
  }
}

void Snipe(Attacker& attacker, const std::atomic<bool>& stop, AttackFigures* figures) {
  attacker.Connect();
  while (!stop.load()) {
    bool reconnect = false;
    attacker.Service([&](const ENetEvent& event) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) {
        figures->connected = 1;
        Send(event.peer, tev::match::MakeTextMessage(MatchKind::Join, "kr", "Sniper"));
        ++figures->sent;
      } else if (IsKind(event, MatchKind::Paired)) {
        // Gone the moment it is paired, and back at once on a fresh connection.
        enet_peer_disconnect_now(event.peer, 0);
        ++figures->snipes;
        reconnect = true;
      } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        reconnect = true;
      }
    });
    if (reconnect) attacker.Connect();
  }
}

void Toggle(Attacker& attacker, const std::atomic<bool>& stop, AttackFigures* figures) {
  std::vector<ENetPeer*> peers;
  for (int i = 0; i < kToggleConnections; ++i) peers.push_back(attacker.Connect());
  std::vector<bool> ready(peers.size(), false);
  int connected = 0;
  bool join = true;
  auto next = std::chrono::steady_clock::now();
  while (!stop.load()) {
    attacker.Service([&](const ENetEvent& event) {
      const auto at = std::find(peers.begin(), peers.end(), event.peer);
      if (at == peers.end()) return;
      if (event.type == ENET_EVENT_TYPE_CONNECT)
        ready[size_t(at - peers.begin())] = true, ++connected;
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) ready[size_t(at - peers.begin())] = false;
    });
    figures->connected = std::max(figures->connected.load(), connected);
    if (std::chrono::steady_clock::now() < next) continue;
    next += kToggleEvery;
    for (size_t i = 0; i < peers.size(); ++i) {
      if (!ready[i]) continue;
      if (join) {
        Send(peers[i], tev::match::MakeTextMessage(MatchKind::Join, "kr", "T" + std::to_string(i)));
      } else {
        Send(peers[i], tev::match::MakeMessage(MatchKind::Leave));
      }
      ++figures->sent;
    }
    join = !join;
  }
}

}  // namespace

bool ParseAttack(const std::string& name, Attack* attack) {
  for (const Named& named : kAttacks) {
    if (name == named.name) {
      *attack = named.attack;
      return true;
    }
  }
  return false;
}

const char* AttackName(Attack attack) {
  for (const Named& named : kAttacks) {
    if (named.attack == attack) return named.name;
  }
  return "?";
}

int AttackConnections(Attack attack) {
  switch (attack) {
    case Attack::Hold:
      return kHoldConnections;
    case Attack::Toggle:
      return kToggleConnections;
    default:
      return 1;
  }
}

void RunAttack(Attack attack, uint16_t port, const std::atomic<bool>& stop,
               AttackFigures* figures) {
  if (attack == Attack::None) return;
  Attacker attacker(port, AttackConnections(attack));
  if (!attacker.Ready()) return;
  switch (attack) {
    case Attack::Flood:
      return Flood(attacker, stop, figures);
    case Attack::Hold:
      return Hold(attacker, stop, figures);
    case Attack::Snipe:
      return Snipe(attacker, stop, figures);
    case Attack::Toggle:
      return Toggle(attacker, stop, figures);
    case Attack::None:
      return;
  }
}

}  // namespace bench

#include "matchd/MatchServer.h"

#include <enet/enet.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <utility>

namespace tev::match {

namespace {

// The longest message is a join with two full texts; anything larger is refused by ENet before
// it is put together, and a peer cannot make the service buffer more than a few of them.
constexpr size_t kMaxPacketBytes = 1024;
constexpr size_t kMaxWaitingBytes = 16 * 1024;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string HostText(const ENetAddress& address) {
  char ip[64] = "?";
  enet_address_get_host_ip(&address, ip, sizeof ip);
  return ip;
}

// The id itself is stored in the pointer, which is never followed. Ids start at 1, so that null
// can mean "not admitted".
PeerId IdOf(const ENetPeer* peer) {
  return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data));
}

// ENet is set up once for the process and stays up.
bool InitializeEnet() {
  // The static keeps the first result, so a failed start is not tried again.
  static const bool ready = enet_initialize() == 0;
  return ready;
}

}  // namespace

MatchServer::MatchServer(const Settings& settings, MatchService::Log log)
    : service_(
          settings.service,
          [this](PeerId peer, const std::vector<uint8_t>& bytes) { SendTo(peer, bytes); },
          std::move(log), [this](PeerId peer) { Release(peer); }) {}

std::unique_ptr<MatchServer> MatchServer::Open(const Settings& settings, MatchService::Log log,
                                               std::string* error) {
  if (!InitializeEnet()) {
    *error = "ENet cannot start";
    return nullptr;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, settings.bindAddress.c_str()) != 0) {
    *error = "no address " + settings.bindAddress;
    return nullptr;
  }
  address.port = settings.port;
  std::unique_ptr<MatchServer> server(new MatchServer(settings, std::move(log)));
  const size_t players = settings.maxPlayers < kMaxPlayers ? settings.maxPlayers : kMaxPlayers;
  server->host_ = enet_host_create(&address, players, 1, 0, 0);
  if (server->host_ == nullptr) {
    *error = "cannot listen on " + settings.bindAddress + ":" + std::to_string(settings.port);
    return nullptr;
  }
  server->host_->maximumPacketSize = kMaxPacketBytes;
  server->host_->maximumWaitingData = kMaxWaitingBytes;
  // Counted by ENet before a connect gets a slot, half-open ones included, so one host
  // cannot fill the slots whatever it sends.
  server->host_->duplicatePeers = std::max<size_t>(1, settings.maxPerAddress);
  ENetAddress bound{};
  enet_socket_get_address(server->host_->socket, &bound);
  server->port_ = bound.port;
  if (settings.redisPort > 0) {
    server->cluster_ =
        std::make_unique<Cluster>(settings.redisHost, settings.redisPort, settings.redisPassword,
                                  settings.instance, server->service_, settings.service.coolDowns);
    server->service_.SetCluster(server->cluster_.get());
    server->cluster_->Tick(Now());
  }
  return server;
}

MatchServer::~MatchServer() {
  service_.SetCluster(nullptr);
  cluster_.reset();
  if (host_ == nullptr) return;
  for (const auto& entry : peers_) enet_peer_disconnect_now(entry.second, 0);
  enet_host_destroy(host_);
}

void MatchServer::Run(const std::atomic<bool>& stop, int pollMilliseconds) {
  while (!stop.load()) ServeOnce(pollMilliseconds);
}

void MatchServer::ServeOnce(int timeoutMilliseconds) {
  bool enetRound = true;
  if (cluster_ != nullptr) {
    // One wait for players and Redis alike; ENet then takes what came without waiting.
    std::vector<pollfd> fds = {{host_->socket, POLLIN, 0}};
    cluster_->AddPollFds(&fds);
    if (poll(fds.data(), fds.size(), timeoutMilliseconds) > 0) {
      cluster_->Handle(fds.data() + 1, fds.size() - 1, Now());
    }
    // News from Redis alone needs only the sending below. ENet's full round scans every peer
    // twice more: it comes when players sent something, and often enough for its time-outs.
    enetRound = fds[0].revents != 0 || Now() - lastEnetRound_ >= kEnetRoundSeconds;
    timeoutMilliseconds = 0;
  }
  if (enetRound) ServeEnet(timeoutMilliseconds);
  service_.Tick(Now());
  if (cluster_ != nullptr) cluster_->Tick(Now());
  enet_host_flush(host_);
  if (cluster_ != nullptr) cluster_->Flush();
}

void MatchServer::ServeEnet(int timeoutMilliseconds) {
  lastEnetRound_ = Now();
  ENetEvent event;
  int got = enet_host_service(host_, &event, enet_uint32(timeoutMilliseconds));
  while (got > 0) {
    const double now = Now();
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        OnConnect(event.peer, event.data, now);
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        if (event.peer->data != nullptr) {
          service_.OnReceive(IdOf(event.peer), event.packet->data, event.packet->dataLength, now);
        }
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        if (event.peer->data != nullptr) {
          const PeerId id = IdOf(event.peer);
          service_.Logger().Write(MatchLog::Kind::Routine, id, HostText(event.peer->address),
                                  "peer " + std::to_string(id) + " gone", now);
          service_.OnDisconnect(id, now);
          peers_.erase(id);
          event.peer->data = nullptr;
        }
        break;
      case ENET_EVENT_TYPE_NONE:
        break;
    }
    got = enet_host_check_events(host_, &event);
  }
  if (got < 0) {
    service_.Logger().Write(MatchLog::Kind::Routine, 0, "", "network error while serving", Now());
  }
}

void MatchServer::OnConnect(ENetPeer* peer, uint32_t version, double now) {
  const std::string host = HostText(peer->address);
  const std::string address = host + ":" + std::to_string(peer->address.port);
  MatchLog& log = service_.Logger();
  if (version != kProtocolVersion) {
    log.Write(MatchLog::Kind::Routine, 0, host,
              "refused " + address + ": protocol " + std::to_string(version) + ", not " +
                  std::to_string(kProtocolVersion),
              now);
    enet_peer_disconnect(peer, 0);
    return;
  }
  const PeerId id = nextPeer_++;
  peer->data = reinterpret_cast<void*>(uintptr_t(id));
  enet_peer_timeout(peer, 0, kPeerTimeoutMinimumMs, kPeerTimeoutMaximumMs);
  peers_[id] = peer;
  log.Write(MatchLog::Kind::Routine, id, host,
            "peer " + std::to_string(id) + " (" + address + ") connected", now);
  service_.OnConnect(id, host, now);
}

// At once, so the slot is free again whether or not the other end answers.
void MatchServer::Release(PeerId id) {
  const auto found = peers_.find(id);
  if (found == peers_.end()) {
    if (cluster_ != nullptr) cluster_->Forget(id);
    return;
  }
  found->second->data = nullptr;
  enet_peer_disconnect_now(found->second, 0);
  peers_.erase(found);
}

void MatchServer::SendTo(PeerId id, const std::vector<uint8_t>& bytes) {
  const auto found = peers_.find(id);
  if (found == peers_.end()) {
    if (cluster_ != nullptr && Cluster::IsRemote(id)) cluster_->SendRemote(id, bytes);
    return;
  }
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet != nullptr && enet_peer_send(found->second, 0, packet) != 0) {
    enet_packet_destroy(packet);
  }
}

}  // namespace tev::match

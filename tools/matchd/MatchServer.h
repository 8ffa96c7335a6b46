// The match service on the network: an ENet host that feeds connects, packets and drops to
// MatchService and sends what it answers; with a Redis address, also this instance's part in
// a cluster that shares one queue. One thread serves everything, polling both.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "matchd/Cluster.h"
#include "matchd/MatchService.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace tev::match {

class MatchServer {
 public:
  // ENet numbers its peers in 12 bits.
  static constexpr size_t kMaxPlayers = 4095;
  // A few players behind one shared address; the idle time-out keeps their slots turning.
  static constexpr size_t kDefaultPerAddress = 8;

  struct Settings {
    std::string bindAddress = "127.0.0.1";
    uint16_t port = 7777;  // 0: one the system picks
    size_t maxPlayers = kMaxPlayers;
    // Connections from one host at once; ENet does not answer the connects beyond it.
    size_t maxPerAddress = kDefaultPerAddress;
    MatchService::Settings service;
    // Redis of the shared queue; no port: this instance pairs alone.
    std::string redisHost;
    int redisPort = 0;
    std::string redisPassword;        // none: Redis asks for none
    std::string instance = "matchd";  // its name in the cluster's tickets and logs
  };

  // Null, with `error` set, when the address cannot be bound.
  static std::unique_ptr<MatchServer> Open(const Settings& settings, MatchService::Log log,
                                           std::string* error);
  ~MatchServer();
  MatchServer(const MatchServer&) = delete;
  MatchServer& operator=(const MatchServer&) = delete;

  uint16_t Port() const { return port_; }
  const MatchService& Service() const { return service_; }
  // Null without a Redis address.
  const Cluster* ClusterPart() const { return cluster_.get(); }

  // Serves until `stop` is set, looking at it at least every `pollMilliseconds`.
  void Run(const std::atomic<bool>& stop, int pollMilliseconds = 50);
  // Waits up to `timeoutMilliseconds` for traffic, handles all of it and sends the answers.
  void ServeOnce(int timeoutMilliseconds);

 private:
  MatchServer(const Settings& settings, MatchService::Log log);
  // Receives, checks time-outs and hands every event to the service.
  void ServeEnet(int timeoutMilliseconds);
  void OnConnect(ENetPeer* peer, uint32_t version, double now);
  void SendTo(PeerId id, const std::vector<uint8_t>& bytes);
  void Release(PeerId id);

  MatchService service_;
  ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  PeerId nextPeer_ = 1;
  std::unordered_map<PeerId, ENetPeer*> peers_;
  std::unique_ptr<Cluster> cluster_;  // before the service goes, which it tells things
  double lastEnetRound_ = 0.0;
  static constexpr double kEnetRoundSeconds = 0.005;
};

}  // namespace tev::match

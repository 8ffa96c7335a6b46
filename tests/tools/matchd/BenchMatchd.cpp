// bench_matchd: figures of the match service on loopback. Starts build/bin/tevalon-matchd (or
// the one --service names, say of another build) on a port the system picks, connects 2 x N
// clients that pair into N matches, lets every client report its count R times a second for
// S seconds (once a second in a real match), and prints the relay latency (sender's send to
// receiver's arrival, median, 99th percentile, maximum), the service's CPU share and memory,
// and the bytes of log it wrote. Each of the T client threads has a loopback address of its
// own (127.0.1.1, 127.0.1.2, ...), as players come from many hosts.
//
// With --attack, a hostile client (BenchAttacks.h) starts a second before the honest ones and
// keeps on to the end; the set-up time then says how long honest players took to play, which
// must be within 20 s, and the service's log may grow by at most 100 KiB per 10 s of attack.
//
// With --instances N, N services share one queue through a redis-server of the bench's own,
// client k connecting to instance k mod N: the relay figures come apart for matches within one
// instance and across two, with each instance's matches and CPU, and Redis's CPU and memory;
// at the end one instance is killed and the bench says how long its players' opponents took
// to hear of it.
//
//   bench_matchd [--matches N] [--rate R] [--seconds S] [--threads T]
//                [--attack none|flood|hold|snipe|toggle] [--service PATH] [--instances N]
//
// Exits 1 when not every match started or no report came across, so its short form can run
// as a test.
#include <enet/enet.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "match/MatchWire.h"
#include "matchd/MatchServer.h"
#include "state/MetaInfo.h"
#include "tests/tools/matchd/BenchAttacks.h"
#include "tests/tools/matchd/ChildProcess.h"
#include "tests/tools/matchd/RedisServer.h"

namespace {

using tev::match::MatchKind;
using Clock = std::chrono::steady_clock;

constexpr int kSlots = 1024;  // send times kept per client, indexed by count % kSlots
constexpr int kCountModulo = 1000;
constexpr int kSetUpSeconds = 60;
// What honest players may take, and the log may grow, while an attacker is at it.
constexpr int kSetUpUnderAttack = 20;
constexpr double kLogBytesPerTenSeconds = 100 * 1024;

struct Options {
  int matches = 1000;
  double rate = 1.0;
  double seconds = 10.0;
  int threads = 8;
  bench::Attack attack = bench::Attack::None;
  std::string service = std::string(TEVALON_BINARY_DIR) + "/bin/tevalon-matchd";
  int instances = 0;  // 0: one service alone; N: N of them sharing one Redis
};

// The service's flag for connections per host, when it has one (older builds do not).
bool HasPerAddressLimit(const std::string& service) {
  const std::string help = "/tmp/bench_matchd." + std::to_string(getpid()) + ".help";
  std::string error;
  auto process = ChildProcess::Start({service, "--help"}, help, "", &error);
  if (process == nullptr) return false;
  process->Wait(std::chrono::seconds(10));
  std::ifstream file(help);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::remove(help.c_str());
  return text.find("--max-per-address") != std::string::npos;
}

// One steady clock for the whole process, so a time stored by one thread can be subtracted from a
// time taken in another.
int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch())
      .count();
}

// The service as a child process, with figures of its own from /proc.
class Service {
 public:
  // `perAddress`: the connections one host may hold, when above the service's own limit.
  // `extra`: more flags, such as those of a cluster.
  bool Start(const std::string& binary, int perAddress, const std::string& outPath,
             const std::string& errPath, std::string* error,
             const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv = {binary, "--port", "0"};
    if (perAddress > 0) {
      argv.insert(argv.end(), {"--max-per-address", std::to_string(perAddress)});
    }
    argv.insert(argv.end(), extra.begin(), extra.end());
    process_ = ChildProcess::Start(argv, outPath, errPath, error);
    if (process_ == nullptr) return false;
    // "tevalon-matchd: listening on 127.0.0.1:PORT"
    const auto line = WaitForLine(outPath, "listening on", std::chrono::seconds(10));
    port_ = line ? std::atoi(line->c_str() + line->rfind(':') + 1) : 0;
    if (port_ <= 0) *error = "the service named no port";
    return port_ > 0;
  }

  uint16_t Port() const { return static_cast<uint16_t>(port_); }
  pid_t Pid() const { return process_->Pid(); }
  void Kill() {
    kill(process_->Pid(), SIGKILL);
    process_->Wait(std::chrono::seconds(5));
  }

  double CpuSeconds() const { return CpuSecondsOf(process_->Pid()); }
  long StatusKiB(const char* key) const { return StatusKiBOf(process_->Pid(), key); }

  // Seconds of CPU a process used so far (user and system).
  static double CpuSecondsOf(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14 || i == 15) ticks += std::atol(field.c_str());
    }
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
  }

  // A line of /proc/PID/status such as "VmRSS", in KiB.
  static long StatusKiBOf(pid_t pid, const char* key) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line)) {
      if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key) + 1);
    }
    return 0;
  }

 private:
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

struct Shared {
  Shared(int clients, int instances) : sentAt(size_t(clients) * kSlots), instances(instances) {}
  std::vector<std::atomic<int64_t>> sentAt;
  int instances;  // the client k is of instance k mod instances
  std::atomic<int> connected{0};
  std::atomic<int> started{0};
  std::atomic<bool> measuring{false};
  std::atomic<bool> stop{false};
  std::atomic<int> killed{-1};  // the instance killed at the end
  std::atomic<int64_t> killedAt{0};
  std::atomic<int> heard{0};  // its players' opponents told so
};

// One thread's clients: one ENet host with a peer per client.
class ClientGroup {
 public:
  // `ports`: of the instances, the client k connecting to ports[k mod size].
  ClientGroup(Shared& shared, int group, int first, int count, const std::vector<uint16_t>& ports,
              double rate)
      : shared_(shared),
        first_(first),
        clients_(size_t(count)),
        interval_(1e6 / rate),
        ports_(ports) {
    ENetAddress local{};
    enet_address_set_host_ip(&local, ("127.0.1." + std::to_string(group + 1)).c_str());
    host_ = enet_host_create(&local, size_t(count), 1, 0, 0);
    enet_address_set_host_ip(&address_, "127.0.0.1");
    std::mt19937 random{uint32_t(first)};
    for (Client& client : clients_) {
      client.phase = std::uniform_real_distribution<double>(0, interval_)(random);
    }
  }
  ~ClientGroup() { enet_host_destroy(host_); }

  void Run() {
    while (!shared_.stop.load()) {
      ConnectSome();
      ENetEvent event;
      // Waits at most a millisecond, so reports that fall due are sent soon even when nothing
      // arrives.
      int got = enet_host_service(host_, &event, 1);
      while (got > 0) {
        Handle(event);
        // Takes the events that are already queued without waiting again.
        got = enet_host_check_events(host_, &event);
      }
      SendDueCounts();
      // Sends now instead of at the next service call; that wait would otherwise be added to the
      // measured latency.
      enet_host_flush(host_);
    }
  }

  // Of the clients' matches: latencies within one instance and across two (with one service
  // alone, all are within), the matches each instance ran (its client chose the map), and how
  // long the opponents of a killed instance's players took to hear of it.
  std::vector<int64_t> latencies;
  std::vector<int64_t> acrossLatencies;
  std::vector<int> hosted;
  int hostedAcross = 0;
  std::vector<int64_t> heardAfter;
  int malformed = 0;

  // Clients of other instances whose opponent is of `instance`.
  int OpponentsOf(int instance) const {
    int count = 0;
    for (const Client& client : clients_) {
      const int own = (first_ + int(&client - clients_.data())) % shared_.instances;
      if (client.opponent >= 0 && own != instance &&
          client.opponent % shared_.instances == instance) {
        ++count;
      }
    }
    return count;
  }

 private:
  struct Client {
    ENetPeer* peer = nullptr;
    int opponent = -1;
    bool started = false;
    int64_t nextSend = 0;
    double phase = 0;
    int sent = 0;
  };

  // Players arrive over time, not all in one instant: a few connects every few milliseconds;
  // to a cluster one at a time, so that the instances' turns come round as players' would.
  void ConnectSome() {
    const int64_t now = NowMicros();
    if (connected_ == clients_.size() || now < nextConnect_) return;
    const size_t batch = shared_.instances > 1 ? 1 : kConnectBatch;
    for (size_t n = 0; n < batch && connected_ < clients_.size(); ++n, ++connected_) {
      address_.port = ports_[size_t(first_ + int(connected_)) % ports_.size()];
      ENetPeer* peer = enet_host_connect(host_, &address_, 1, tev::match::kProtocolVersion);
      peer->data = reinterpret_cast<void*>(intptr_t(connected_));
      clients_[connected_].peer = peer;
    }
    nextConnect_ = now + kConnectEveryMicros;
  }

  void Send(Client& client, const tev::match::MatchMessage& message) {
    const std::vector<uint8_t> bytes = tev::match::EncodeMatchMessage(message);
    // ENet copies the bytes into the packet, so the local vector may go out of scope before they
    // are sent.
    enet_peer_send(client.peer, 0,
                   enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
  }

  void Handle(const ENetEvent& event) {
    Client& client = clients_[size_t(reinterpret_cast<intptr_t>(event.peer->data))];
    const int index = first_ + int(&client - clients_.data());
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      shared_.connected.fetch_add(1);
      Send(client,
           tev::match::MakeTextMessage(MatchKind::Join, "kr", "Bot" + std::to_string(index)));
      return;
    }
    if (event.type != ENET_EVENT_TYPE_RECEIVE) return;
    const int64_t arrived = NowMicros();
    const auto message =
        tev::match::DecodeMatchMessage(event.packet->data, event.packet->dataLength, nullptr);
    enet_packet_destroy(event.packet);
    if (!message) {
      ++malformed;
      return;
    }
    switch (message->kind) {
      case MatchKind::Paired:
        client.opponent = std::atoi(message->name.c_str() + 3);
        break;
      case MatchKind::MapRequest:
        if (!client.started) {
          hosted.resize(size_t(shared_.instances));
          ++hosted[size_t(index % shared_.instances)];
          if (client.opponent % shared_.instances != index % shared_.instances) ++hostedAcross;
        }
        Send(client, tev::match::MakeMessage(MatchKind::MapChoice, 40));
        break;
      case MatchKind::Start:
        if (client.started) break;  // a rematch's
        client.started = true;
        client.nextSend = NowMicros() + int64_t(client.phase);
        shared_.started.fetch_add(1);
        break;
      case MatchKind::OpponentLeft:
        if (shared_.killed.load() >= 0) {
          if (client.opponent >= 0 &&
              client.opponent % shared_.instances == shared_.killed.load()) {
            heardAfter.push_back(arrived - shared_.killedAt.load());
            shared_.heard.fetch_add(1);
          }
          break;
        }
        // Only an attacker leaves. Before the start the service has queued this client again;
        // after it, the client asks again, as a player would after the result.
        if (!client.started) break;
        shared_.started.fetch_sub(1);
        client.started = false;
        client.opponent = -1;
        Send(client,
             tev::match::MakeTextMessage(MatchKind::Join, "kr", "Bot" + std::to_string(index)));
        break;
      case MatchKind::Count: {
        if (!shared_.measuring.load() || client.opponent < 0) break;
        const int64_t sent =
            shared_.sentAt[size_t(client.opponent) * kSlots + size_t(message->number % kSlots)]
                .load();
        const bool across = index % shared_.instances != client.opponent % shared_.instances;
        if (sent > 0) (across ? acrossLatencies : latencies).push_back(arrived - sent);
        break;
      }
      default:
        break;
    }
  }

  void SendDueCounts() {
    const int64_t now = NowMicros();
    for (Client& client : clients_) {
      if (!client.started || now < client.nextSend) continue;
      // Runs from 0 to 999 and then starts again at 0.
      const int count = client.sent++ % kCountModulo;
      const int index = first_ + int(&client - clients_.data());
      // Stored before the send, or the opponent's thread could receive the count and find an old
      // time.
      shared_.sentAt[size_t(index) * kSlots + size_t(count % kSlots)].store(NowMicros());
      Send(client, tev::match::MakeMessage(MatchKind::Count, count));
      // Counts on from the planned time and not from now, so a late pass is caught up, one report
      // per client and pass, and the average rate holds.
      client.nextSend += int64_t(interval_);
    }
  }

  static constexpr size_t kConnectBatch = 10;
  static constexpr int64_t kConnectEveryMicros = 5000;

  Shared& shared_;
  int first_;
  std::vector<Client> clients_;
  double interval_;
  ENetHost* host_ = nullptr;
  std::vector<uint16_t> ports_;
  ENetAddress address_{};
  size_t connected_ = 0;  // peers asked to connect so far
  int64_t nextConnect_ = 0;
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const double value = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--matches") == 0 && value >= 1 && value <= 50000) {
      options->matches = int(value);
    } else if (std::strcmp(argv[i], "--rate") == 0 && value > 0 && value <= 1000) {
      options->rate = value;
    } else if (std::strcmp(argv[i], "--seconds") == 0 && value > 0 && value <= 3600) {
      options->seconds = value;
    } else if (std::strcmp(argv[i], "--threads") == 0 && value >= 1 && value <= 64) {
      options->threads = int(value);
    } else if (std::strcmp(argv[i], "--attack") == 0 &&
               bench::ParseAttack(argv[i + 1], &options->attack)) {
    } else if (std::strcmp(argv[i], "--service") == 0) {
      options->service = argv[i + 1];
    } else if (std::strcmp(argv[i], "--instances") == 0 && value >= 1 && value <= 16) {
      options->instances = int(value);
    } else {
      return false;
    }
  }
  // One service holds 4095 connections.
  const int services = std::max(1, options->instances);
  return argc % 2 == 1 && 2 * options->matches <= services * 4094;
}

// Needs ascending input and picks an existing sample without interpolating: half of 5 samples is
// 2.5, so index 2. The minimum keeps a share of 1 within the vector.
int64_t Percentile(const std::vector<int64_t>& sorted, double share) {
  if (sorted.empty()) return 0;
  return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
}

void PrintLatencies(const char* what, std::vector<int64_t>& latencies, double wall) {
  std::sort(latencies.begin(), latencies.end());
  std::printf("%s: %zu reports (%.0f a second), median %.3f ms, p99 %.3f ms, max %.3f ms\n", what,
              latencies.size(), double(latencies.size()) / wall,
              double(Percentile(latencies, 0.5)) / 1000.0,
              double(Percentile(latencies, 0.99)) / 1000.0,
              latencies.empty() ? 0.0 : double(latencies.back()) / 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) {
    std::fprintf(stderr,
                 "usage: bench_matchd [--matches N] [--rate R] [--seconds S] [--threads T]\n"
                 "                    [--attack none|flood|hold|snipe|toggle] [--service PATH]\n"
                 "                    [--instances N]\n");
    return 64;
  }
  if (enet_initialize() != 0) return 1;
  const int clients = 2 * options.matches;
  const int threads = std::min(options.threads, clients);
  const int services = std::max(1, options.instances);
  // A toggling attack needs its 200 connections from one host to be an attack on the log.
  const int perAddress = std::max(
      (clients + threads - 1) / threads,
      options.attack == bench::Attack::Toggle ? bench::AttackConnections(options.attack) : 0);
  std::string error;
  std::unique_ptr<RedisServer> redis;
  if (options.instances > 0 && (redis = RedisServer::Start(&error)) == nullptr) {
    std::fprintf(stderr, "bench_matchd: %s\n", error.c_str());
    return 1;
  }
  const std::string base =
      (std::filesystem::temp_directory_path() / ("bench_matchd." + std::to_string(getpid())))
          .string();
  const bool raise = perAddress > int(tev::match::MatchServer::kDefaultPerAddress) &&
                     HasPerAddressLimit(options.service);
  std::vector<Service> instances(static_cast<size_t>(services));
  std::vector<uint16_t> ports;
  std::vector<std::string> logs;
  for (int k = 0; k < services; ++k) {
    const std::string outPath = base + "." + std::to_string(k) + ".out";
    logs.push_back(base + "." + std::to_string(k) + ".err");
    std::vector<std::string> cluster;
    if (redis != nullptr) {
      cluster = {"--redis", redis->Address(), "--instance", "bench" + std::to_string(k)};
    }
    const bool started = instances[size_t(k)].Start(options.service, raise ? perAddress : 0,
                                                    outPath, logs.back(), &error, cluster);
    std::remove(outPath.c_str());
    if (!started || (redis != nullptr &&
                     !WaitForLine(logs.back(), "sharing the queue", std::chrono::seconds(10)))) {
      for (const std::string& log : logs) std::remove(log.c_str());
      std::fprintf(stderr, "bench_matchd: %s\n",
                   started ? "no instance joined Redis" : error.c_str());
      return 1;
    }
    ports.push_back(instances[size_t(k)].Port());
  }
  Service& service = instances[0];
  bench::AttackFigures attackFigures;
  std::atomic<bool> attackStop{false};
  std::thread attacker(
      [&] { bench::RunAttack(options.attack, service.Port(), attackStop, &attackFigures); });
  const auto attackStart = Clock::now();
  if (options.attack != bench::Attack::None) std::this_thread::sleep_for(std::chrono::seconds(1));
  Shared shared(clients, services);
  std::vector<std::unique_ptr<ClientGroup>> groups;
  for (int t = 0, first = 0; t < threads; ++t) {
    const int count = clients / threads + (t < clients % threads ? 1 : 0);
    groups.push_back(std::make_unique<ClientGroup>(shared, t, first, count, ports, options.rate));
    first += count;
  }
  // The game tables are made on first use, which is not safe from two threads at once: the
  // client threads decode messages that read them.
  MetaInfo::GetInstance();
  std::vector<std::thread> workers;
  for (auto& group : groups) workers.emplace_back([&group] { group->Run(); });

  const auto setUpStart = Clock::now();
  const auto setUpLimit = std::chrono::seconds(
      options.attack == bench::Attack::None ? kSetUpSeconds : kSetUpUnderAttack);
  while (shared.started.load() < clients && Clock::now() - setUpStart < setUpLimit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const double setUpSeconds = std::chrono::duration<double>(Clock::now() - setUpStart).count();
  const long rssAfterSetUp = service.StatusKiB("VmRSS");

  shared.measuring.store(true);
  std::vector<double> cpuStart;
  for (const Service& instance : instances) cpuStart.push_back(instance.CpuSeconds());
  const double redisCpuStart = redis ? Service::CpuSecondsOf(redis->Pid()) : 0.0;
  const auto measureStart = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(options.seconds));
  const double wall = std::chrono::duration<double>(Clock::now() - measureStart).count();
  std::vector<double> cpu;
  for (size_t k = 0; k < instances.size(); ++k) {
    cpu.push_back(instances[k].CpuSeconds() - cpuStart[k]);
  }
  const double redisCpu = redis ? Service::CpuSecondsOf(redis->Pid()) - redisCpuStart : 0.0;
  shared.measuring.store(false);

  // The last instance dies; the opponents of its players on the others should hear of it.
  int expectHeard = 0;
  if (redis != nullptr && services > 1) {
    const int doomed = services - 1;
    for (const auto& group : groups) expectHeard += group->OpponentsOf(doomed);
    shared.killedAt.store(NowMicros());
    shared.killed.store(doomed);
    instances[size_t(doomed)].Kill();
    const auto killStart = Clock::now();
    while (shared.heard.load() < expectHeard &&
           Clock::now() - killStart < std::chrono::seconds(10)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const std::string redisMemory = redis ? redis->Query({"INFO", "memory"}) : "";
  const std::string queueLeft = redis ? redis->Query({"ZCARD", "tevalon:queue"}) : "0";
  shared.stop.store(true);
  attackStop.store(true);
  for (auto& worker : workers) worker.join();
  attacker.join();
  const double attackSeconds = std::chrono::duration<double>(Clock::now() - attackStart).count();
  const auto logBytes = std::filesystem::file_size(logs[0]);
  for (const std::string& log : logs) std::remove(log.c_str());

  std::vector<int64_t> latencies, across, heard;
  std::vector<int> hosted(size_t(services), 0);
  int malformed = 0;
  for (const auto& group : groups) {
    latencies.insert(latencies.end(), group->latencies.begin(), group->latencies.end());
    across.insert(across.end(), group->acrossLatencies.begin(), group->acrossLatencies.end());
    heard.insert(heard.end(), group->heardAfter.begin(), group->heardAfter.end());
    for (size_t k = 0; k < group->hosted.size(); ++k) hosted[k] += group->hosted[k];
    malformed += group->malformed;
  }
  std::printf("matches %d (%d clients), %.1f reports a second each, %.1f s measured\n",
              options.matches, clients, options.rate, wall);
  std::printf("connected %d, started %d, set-up %.2f s\n", shared.connected.load(),
              shared.started.load(), setUpSeconds);
  std::printf("malformed %d\n", malformed);
  PrintLatencies(redis ? "relay within one instance" : "relay latency", latencies, wall);
  if (redis != nullptr) {
    PrintLatencies("relay across instances", across, wall);
    int hostedAll = 0, hostedAcross = 0;
    for (const auto& group : groups) hostedAcross += group->hostedAcross;
    for (int count : hosted) hostedAll += count;
    std::printf("matches across instances: %d of %d (%.0f%%)\n", hostedAcross, hostedAll,
                hostedAll > 0 ? 100.0 * hostedAcross / hostedAll : 0.0);
    for (int k = 0; k < services; ++k) {
      std::printf("instance %d: %d matches run there, CPU %.1f%% of one core\n", k,
                  hosted[size_t(k)], 100.0 * cpu[size_t(k)] / wall);
    }
    const auto field = [&](const char* key) {
      const size_t at = redisMemory.find(std::string(key) + ":");
      return at == std::string::npos
                 ? std::string("?")
                 : redisMemory.substr(at + std::strlen(key) + 1,
                                      redisMemory.find('\r', at) - at - std::strlen(key) - 1);
    };
    std::printf("redis: CPU %.1f%% of one core, memory %s (RSS %s)\n", 100.0 * redisCpu / wall,
                field("used_memory_human").c_str(), field("used_memory_rss_human").c_str());
    if (services > 1) {
      std::sort(heard.begin(), heard.end());
      std::printf(
          "killed instance %d: %zu of %d opponents heard of it, the median after %.2f s, the "
          "last after %.2f s; tickets left in the queue %s\n",
          services - 1, heard.size(), expectHeard, double(Percentile(heard, 0.5)) / 1e6,
          heard.empty() ? 0.0 : double(heard.back()) / 1e6, queueLeft.c_str());
    }
  } else {
    std::printf(
        "service: CPU %.1f%% of one core, RSS %ld KiB (after set-up %ld KiB, peak %ld KiB)\n",
        100.0 * cpu[0] / wall, service.StatusKiB("VmRSS"), rssAfterSetUp,
        service.StatusKiB("VmHWM"));
  }
  std::printf("service log: %ju bytes\n", uintmax_t(logBytes));
  if (options.attack != bench::Attack::None) {
    std::printf(
        "attack %s: %lld messages sent, %d connections held at most, %d pairings walked out of\n",
        bench::AttackName(options.attack), (long long)attackFigures.sent.load(),
        attackFigures.connected.load(), attackFigures.snipes.load());
  }
  enet_deinitialize();
  bool ok =
      shared.started.load() == clients && !(latencies.empty() && across.empty()) && malformed == 0;
  if (redis != nullptr && services > 1) ok = ok && int(heard.size()) == expectHeard;
  if (options.attack != bench::Attack::None) {
    const double logPerTenSeconds = double(logBytes) * 10.0 / attackSeconds;
    std::printf("service log under attack: %.0f bytes per 10 s\n", logPerTenSeconds);
    ok = ok && logPerTenSeconds < kLogBytesPerTenSeconds;
  }
  return ok ? 0 : 1;
}

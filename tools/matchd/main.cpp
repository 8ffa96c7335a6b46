// tevalon-matchd [--port N] [--bind ADDR] [--max-players N] [--max-per-address N]
//                [--idle-seconds N] [--redis HOST:PORT [--instance NAME]]
// The desktop match service: pairs the desktop programs that ask for a match and passes their
// messages across (README.md beside this file).
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "matchd/InstanceMessage.h"
#include "matchd/MatchServer.h"

namespace {

// Turns the command line and one environment variable into settings, opens a match server with
// them and runs it until SIGINT or SIGTERM. Flags are read left to right, and the first one that
// is unknown, lacks its value or fails its check ends the program with the usage text before any
// server is opened. The signal handler and the running server share a single stop flag. Log lines
// go to standard error, which leaves standard output to the help text and the listening line.
constexpr int kExitOk = 0;
constexpr int kExitCannotListen = 1;
constexpr int kExitBadFlags = 64;
constexpr const char* kUsage =
    "usage: tevalon-matchd [--port N] [--bind ADDR] [--max-players N] [--max-per-address N]\n"
    "                      [--idle-seconds N] [--redis HOST:PORT [--instance NAME]]\n"
    "  --port N             UDP port to listen on (default 7777; 0 lets the system pick)\n"
    "  --bind ADDR          address to listen on (default 127.0.0.1)\n"
    "  --max-players N      connections held at once (2 to 4095, default 4095)\n"
    "  --max-per-address N  connections from one host at once (1 to 4095, default 8)\n"
    "  --idle-seconds N     a connection that asks for no match is let go after N seconds\n"
    "                       (5 to 3600, default 30)\n"
    "  --redis HOST:PORT    share one queue with the other instances of this Redis server\n"
    "                       (default: none, this instance pairs its own players alone)\n"
    "  --instance NAME      this instance's name in the shared queue and its log (letters,\n"
    "                       digits, '.', '_', '-'; default matchd)\n"
    "The password of that Redis, if it asks for one, is read from the environment variable\n"
    "TEVALON_MATCHD_REDIS_PASSWORD.\n";

// Atomic because the signal handler can set it at any moment while the server, which gets it by
// reference, is running.
std::atomic<bool> stopRequested{false};

void OnSignal(int) {
  stopRequested.store(true);
}

// Accepts a value only if the whole text is a decimal number within lo..hi: "80x" stops at the x
// and "" converts nothing, so both give nullopt. A number too big for long is clamped by strtol to
// its limit, which the ranges used here then refuse.
std::optional<long> ParseNumber(const char* text, long lo, long hi) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < lo || value > hi) return std::nullopt;
  return value;
}

// HOST:PORT, the host a name or an address (IPv6 without brackets: the last colon ends it).
bool ParseRedis(const char* text, std::string* host, int* port) {
  const std::string value = text;
  // With "::1:6379" the last colon splits off port 6379 and leaves "::1" as the host; ":6379" is
  // refused for its empty host.
  const size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::optional<long> number = ParseNumber(value.c_str() + colon + 1, 1, 65535);
  // The outputs are written only past this point, so a refused value leaves the caller's settings
  // as they were.
  if (!number) return false;
  *host = value.substr(0, colon);
  *port = int(*number);
  return true;
}

void Log(const std::string& line) {
  std::fprintf(stderr, "tevalon-matchd: %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  tev::match::MatchServer::Settings settings;
  for (int i = 1; i < argc; ++i) {
    const char* flag = argv[i];
    // Null when the flag is the last argument; the branches that need a value test for it first,
    // so such a flag ends up as a bad one.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (std::strcmp(flag, "--help") == 0) {
      std::printf("%s", kUsage);
      return kExitOk;
    }
    std::optional<long> number;
    // The assignment inside the condition makes an out-of-range number fail the match, so it falls
    // through the other names to the bad flag branch.
    if (std::strcmp(flag, "--port") == 0 && value && (number = ParseNumber(value, 0, 65535))) {
      settings.port = static_cast<uint16_t>(*number);
    } else if (std::strcmp(flag, "--bind") == 0 && value && *value != '\0') {
      settings.bindAddress = value;
    } else if (std::strcmp(flag, "--max-players") == 0 && value &&
               (number = ParseNumber(value, 2, tev::match::MatchServer::kMaxPlayers))) {
      settings.maxPlayers = static_cast<size_t>(*number);
    } else if (std::strcmp(flag, "--max-per-address") == 0 && value &&
               (number = ParseNumber(value, 1, tev::match::MatchServer::kMaxPlayers))) {
      settings.maxPerAddress = static_cast<size_t>(*number);
    } else if (std::strcmp(flag, "--idle-seconds") == 0 && value &&
               (number = ParseNumber(value, 5, 3600))) {
      settings.service.idleSeconds = double(*number);
    } else if (std::strcmp(flag, "--redis") == 0 && value &&
               ParseRedis(value, &settings.redisHost, &settings.redisPort)) {
    } else if (std::strcmp(flag, "--instance") == 0 && value && tev::match::IsInstanceName(value)) {
      settings.instance = value;
    } else {
      std::fprintf(stderr, "tevalon-matchd: bad flag %s%s%s\n%s", flag, value ? " " : "",
                   value ? value : "", kUsage);
      return kExitBadFlags;
    }
    // Skips the value just used; the branches that use none have already returned.
    ++i;
  }
  settings.service.seed = std::random_device()();
  // A setting, not a flag, so that it shows in no process list.
  if (const char* password = std::getenv("TEVALON_MATCHD_REDIS_PASSWORD")) {
    settings.redisPassword = password;
  }

  std::string error;
  const auto server = tev::match::MatchServer::Open(settings, Log, &error);
  if (server == nullptr) {
    Log(error);
    return kExitCannotListen;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Tests and scripts read the port from this line.
  std::printf("tevalon-matchd: listening on %s:%u\n", settings.bindAddress.c_str(),
              unsigned(server->Port()));
  // Output to a pipe is normally held in a buffer, so without the flush a script could wait for
  // the line while the server runs.
  std::fflush(stdout);
  server->Run(stopRequested);
  Log("stopped");
  return kExitOk;
}

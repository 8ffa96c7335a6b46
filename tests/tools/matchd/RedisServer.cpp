/*
 * Runs a private redis-server as a child process and sends it commands through hiredis. Start
 * looks for the program on PATH, makes a temporary folder, then calls Launch with a fresh port
 * until one attempt works. Launch forks, execs and polls with Query until the server that answers
 * is its own child. Stop ends and reaps that child, and Restart launches again with the same port
 * and folder. Query opens a new connection for each command, so nothing on the client side has to
 * survive a restart.
 */
#include "tests/tools/matchd/RedisServer.h"

#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

constexpr int kTries = 5;  // another program may take the port between our look and its bind
constexpr auto kReady = std::chrono::seconds(5);
constexpr auto kStopGrace = std::chrono::seconds(5);

// Cuts PATH at its colons: "/usr/bin:/bin" is tried as "/usr/bin", then "/bin", and then nothing
// is left and the loop ends. Empty entries are skipped, and an unset PATH finds nothing.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  for (std::string rest = path ? path : ""; !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string dir = rest.substr(0, colon);
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
  }
  return false;
}

// A port the system has just given out, free again for redis-server to take.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // The port in the address is still zero, which asks the system to choose one, and getsockname
  // then tells which it was. If either call fails the result stays 0.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

std::string Text(const redisReply* reply) {
  // hiredis gives a null reply when the exchange itself fails, for example on a timeout.
  if (reply == nullptr) return "(no reply)";
  switch (reply->type) {
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
      return std::string(reply->str, reply->len);
    case REDIS_REPLY_ERROR:
      return "ERR " + std::string(reply->str, reply->len);
    case REDIS_REPLY_INTEGER:
      return std::to_string(reply->integer);
    case REDIS_REPLY_ARRAY: {
      std::string text;
      for (size_t i = 0; i < reply->elements; ++i) {
        text += (i ? "\n" : "") + Text(reply->element[i]);
      }
      return text;
    }
    default:
      return "(nil)";
  }
}

}  // namespace

std::unique_ptr<RedisServer> RedisServer::Start(std::string* error) {
  if (!OnPath("redis-server")) {
    *error = "redis-server is not installed (scripts/setup installs it)";
    return nullptr;
  }
  std::unique_ptr<RedisServer> server(new RedisServer());
  char folder[] = "/tmp/tevalon-redis.XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    *error = "no folder for redis-server";
    return nullptr;
  }
  server->folder_ = folder;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    server->port_ = FreePort();
    // A failed Launch leaves pid_ at -1, so the next attempt starts without an old child.
    if (server->Launch(error)) return server;
  }
  return nullptr;
}

bool RedisServer::Launch(std::string* error) {
  const std::string port = std::to_string(port_);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Dies with the test, whatever ends it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, its death signal will not come; a changed
    // parent id shows this.
    if (getppid() != parent) _exit(127);
    // Without daemonizing, the server stays in the forked process, so pid_ is the server's own id,
    // as Stop and the process_id check below need.
    execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save",
           "", "--appendonly", "no", "--dir", folder_.c_str(), "--logfile",
           (folder_ + "/redis.log").c_str(), "--daemonize", "no", static_cast<char*>(nullptr));
    // Reached only when execlp fails. _exit avoids running the exit handlers and flushing the
    // buffers copied from the parent.
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + kReady;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {  // the port was taken after all
      // waitpid has reaped the child, so its id may be given to another process; Stop must not
      // signal it.
      pid_ = -1;
      *error = "redis-server could not start on port " + port + " (see " + folder_ + "/redis.log)";
      return false;
    }
    // Another program's redis-server may have taken the port first: only ours will do.
    const std::string info = Query({"INFO", "server"});
    // The newline before and the carriage return after make the whole number match: 123 is not
    // found in process_id:1234.
    if (info.find("\nprocess_id:" + std::to_string(pid_) + "\r") != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // The child may still be running, and the next Launch would overwrite its id.
  Stop();
  *error = "redis-server did not answer on port " + port;
  return false;
}

RedisServer::~RedisServer() {
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void RedisServer::Stop() {
  // Makes a second Stop harmless. It also keeps kill from getting -1 or 0, which address many
  // processes instead of one.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
  while (waitpid(pid_, nullptr, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      // SIGKILL cannot be caught, so this wait may block: it only collects the child.
      waitpid(pid_, nullptr, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  pid_ = -1;
}

bool RedisServer::Restart(std::string* error) {
  Stop();
  for (int attempt = 0; attempt < kTries; ++attempt) {
    if (Launch(error)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

std::string RedisServer::Query(const std::vector<std::string>& words) const {
  const timeval timeout{1, 0};
  redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, timeout);
  if (context == nullptr || context->err != 0) {
    if (context != nullptr) redisFree(context);
    return "(no connection)";
  }
  redisSetTimeout(context, timeout);
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  // Lengths go along with the pointers, so a word may hold spaces or zero bytes. The pointers lead
  // into words, which must stay unchanged until the command returns.
  for (const std::string& word : words) {
    argv.push_back(word.data());
    lengths.push_back(word.size());
  }
  auto* reply = static_cast<redisReply*>(
      redisCommandArgv(context, int(argv.size()), argv.data(), lengths.data()));
  const std::string text = Text(reply);
  if (reply != nullptr) freeReplyObject(reply);
  redisFree(context);
  return text;
}

RedisServer& SharedRedis() {
  // Initialised once. If the lambda throws, the static counts as not initialised and the next call
  // tries again.
  static std::unique_ptr<RedisServer> server = [] {
    std::string error;
    auto started = RedisServer::Start(&error);
    if (started == nullptr) throw std::runtime_error(error);
    return started;
  }();
  server->Query({"FLUSHALL"});
  return *server;
}

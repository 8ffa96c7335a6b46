// A redis-server of the test's (or benchmark's) own, on a free port of 127.0.0.1, keeping
// nothing on disk, in a folder of its own; it never outlives its owner (stopped in the
// destructor, and killed by the system if the owner dies first). Without redis-server on the
// machine it cannot start, and says that scripts/setup installs it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class RedisServer {
 public:
  static std::unique_ptr<RedisServer> Start(std::string* error);
  ~RedisServer();
  RedisServer(const RedisServer&) = delete;
  RedisServer& operator=(const RedisServer&) = delete;

  int Port() const { return port_; }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }
  pid_t Pid() const { return pid_; }

  // Stops it (as a failed server would go), and starts it again on the same port, empty.
  void Stop();
  bool Restart(std::string* error);

  // A command's reply as text: a string or status as it is, an integer in digits, nil as
  // "(nil)", an array as its elements one a line, an error as "ERR ...".
  std::string Query(const std::vector<std::string>& words) const;

 private:
  RedisServer() = default;
  bool Launch(std::string* error);

  std::string folder_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// One server for the whole test program, started on first use and emptied for each caller.
RedisServer& SharedRedis();

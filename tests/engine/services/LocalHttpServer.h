// A tiny HTTP/1.1 server on 127.0.0.1 for the client's tests: one thread, one connection at a
// time, answers from a handler the test gives. It never leaves the machine.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query
  std::string body;
};

struct CannedReply {
  int status = 200;
  std::string body;
  bool hang = false;  // read the request, then never answer
  int trickleMs = 0;  // above 0: the body goes a byte at a time, this many milliseconds apart
};

class LocalHttpServer {
 public:
  using Handler = std::function<CannedReply(const ReceivedRequest&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();

  std::string Url(const std::string& target) const;
  std::vector<ReceivedRequest> Requests() const;

  // A local port on which nothing listens: connections to it are refused.
  static int ClosedPort();

 private:
  void Serve();
  void Answer(int connection);

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<ReceivedRequest> requests_;
  std::thread thread_;
};

// An HTTP server of the test's own on 127.0.0.1 (cpp-httplib), on a port the system picks.
// Handlers are added on Http() before Start(); the server stops on Stop() or when the object
// goes, waking handlers that are still asleep (their replies are dropped) and waiting for them.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& Http() { return *server_; }
  // Binds and serves; false when no port could be bound.
  bool Start();
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  int Port() const { return port_; }
  // Requests answered so far, any path.
  int RequestCount() const { return requests_; }

  // Stops serving and returns once every handler has returned. A fixture stops its server
  // before the members its handlers use are gone.
  void Stop();

  // Sleeps up to `duration`, returning early when the server is stopping, so a handler that
  // answers late never holds the test's end.
  void SleepUnlessStopping(std::chrono::milliseconds duration) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> stopping_{false};
};

// The desktop host's connection to the match service (tools/matchd). ENet runs on a worker
// thread of its own: it resolves the address, connects, sends what the game side queued and
// receives. What arrives waits in a queue until the frame-loop thread takes it with Poll(), so
// nothing of the game runs on the worker. Every message from the service is decoded and checked
// on the worker; malformed ones are dropped there with a log line.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "match/MatchWire.h"

namespace tev::host {

class MatchClient {
 public:
  enum class EventKind { Connected, Unreachable, Lost, Message };
  struct Event {
    EventKind kind;
    match::MatchMessage message;  // for Message
  };

  // Starts connecting to `address` ("HOST:PORT") at once.
  explicit MatchClient(std::string address, float connectSeconds = 3.0f);
  // Says goodbye to the service (it tells the opponent at once) and stops the worker.
  ~MatchClient();
  MatchClient(const MatchClient&) = delete;
  MatchClient& operator=(const MatchClient&) = delete;

  // Queued for the worker; dropped while not connected.
  void Send(const match::MatchMessage& message);
  // What arrived since the last call, in order. Frame-loop thread.
  std::vector<Event> Poll();

  // "HOST:PORT" split; false for anything else.
  static bool SplitAddress(const std::string& address, std::string* host, uint16_t* port);

 private:
  void Work();
  void Deliver(Event event);

  const std::string address_;
  const float connectSeconds_;
  std::mutex mutex_;
  std::deque<std::vector<uint8_t>> outbox_;
  std::vector<Event> inbox_;
  bool stopping_ = false;
  bool connected_ = false;
  std::thread worker_;
};

}  // namespace tev::host

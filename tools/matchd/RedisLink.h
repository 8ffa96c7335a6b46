// One Redis server as the match service's loop sees it: two non-blocking connections, one for
// commands and one that only listens on a channel, driven from the loop's own poll so that
// waiting on Redis never holds up the players' traffic. A link that fails (refused, closed, or
// a reply overdue) is closed whole; the owner opens it again when it likes.
#pragma once

#include <poll.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct redisAsyncContext;
struct redisReply;

namespace tev::match {

class RedisLink {
 public:
  // Null when the link closed before the reply came.
  using Reply = std::function<void(const redisReply* reply)>;
  using Message = std::function<void(const std::string& payload)>;

  // With a password, both connections log in with it first.
  RedisLink(std::string host, int port, std::string password = {}, double replySeconds = 3.0);
  ~RedisLink();
  RedisLink(const RedisLink&) = delete;
  RedisLink& operator=(const RedisLink&) = delete;

  // Starts connecting both connections; `error` says why not when it cannot even start.
  bool Open(double now, std::string* error);
  // Listens on `channel`; `subscribed` is called once the server confirmed it.
  void Subscribe(const std::string& channel, Message message, std::function<void()> subscribed);
  // Queues a command; false when the link is closed (the reply is then never called).
  bool Command(const std::vector<std::string>& words, Reply reply, double now);
  // `why` is what Failure() tells afterwards.
  void Close(const std::string& why = "closed");

  bool IsOpen() const { return commands_.context != nullptr && listener_.context != nullptr; }
  // Why it last failed, for the log.
  const std::string& Failure() const { return failure_; }

  // The descriptors to poll, appended to `fds`; then Handle with what poll saw of them.
  void AddPollFds(std::vector<pollfd>* fds) const;
  void Handle(const pollfd* fds, size_t count, double now);
  // Sends what is queued without waiting for the next poll.
  void Flush();

 private:
  struct Connection {
    RedisLink* link = nullptr;
    redisAsyncContext* context = nullptr;
    bool wantRead = false;
    bool wantWrite = false;
  };
  static void OnConnect(const redisAsyncContext* context, int status);
  static void OnDisconnect(const redisAsyncContext* context, int status);
  static void OnReply(redisAsyncContext* context, void* reply, void* data);
  static void OnMessage(redisAsyncContext* context, void* reply, void* data);
  static void OnLogin(redisAsyncContext* context, void* reply, void* data);
  bool Connect(Connection* connection);
  void Fail(const std::string& why);

  std::string host_;
  int port_;
  std::string password_;
  double replySeconds_;
  Connection commands_;
  Connection listener_;
  Message message_;
  std::function<void()> subscribed_;
  std::deque<double> sentAt_;  // of the commands not yet answered, oldest first
  std::string failure_;
  bool failed_ = false;  // seen inside a callback; closed once it returns
  int dispatching_ = 0;  // inside hiredis, which must not be freed under itself
  bool closing_ = false;
};

}  // namespace tev::match

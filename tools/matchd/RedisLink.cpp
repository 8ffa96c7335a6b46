/*
 * Runs two hiredis async contexts from an outside poll loop. The hooks hiredis calls only record
 * what each connection wants to wait for; AddPollFds turns that into poll events, and Handle
 * passes the results back to hiredis, which then runs the reply callbacks. A failure seen inside a
 * callback is only noted by Fail, and the contexts are freed once dispatching_ is back at zero.
 * Send times queue in sentAt_ in reply order, so the front is the oldest unanswered command.
 */
#include "matchd/RedisLink.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <csignal>
#include <memory>
#include <utility>

namespace tev::match {

RedisLink::RedisLink(std::string host, int port, std::string password, double replySeconds)
    : host_(std::move(host)),
      port_(port),
      password_(std::move(password)),
      replySeconds_(replySeconds) {
  // The static callbacks get no RedisLink from hiredis; they reach it through the Connection in
  // context->data.
  commands_.link = listener_.link = this;
}

RedisLink::~RedisLink() {
  dispatching_ = 0;
  Close();
}

bool RedisLink::Open(double, std::string* error) {
  Close();
  // A write to a connection Redis has just closed must be an error, not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  failure_.clear();
  if (!Connect(&commands_) || !Connect(&listener_)) {
    *error = failure_;
    // The first connection may already be under way when the second fails, so both are closed.
    Close(failure_);
    return false;
  }
  failed_ = false;
  return true;
}

bool RedisLink::Connect(Connection* connection) {
  redisAsyncContext* context = redisAsyncConnect(host_.c_str(), port_);
  if (context == nullptr || context->err != 0) {
    failure_ = context != nullptr ? context->errstr : "out of memory";
    if (context != nullptr) redisAsyncFree(context);
    return false;
  }
  // The loop asks hiredis for nothing but what it wants to wait on; poll does the waiting.
  context->data = connection;
  // The hooks below receive ev.data, while OnConnect, OnDisconnect and OnReply read context->data.
  // The hooks must be in place before the connect callback is set, because hiredis then asks for
  // write events through them.
  context->ev.data = connection;
  context->ev.addRead = [](void* data) { static_cast<Connection*>(data)->wantRead = true; };
  context->ev.delRead = [](void* data) { static_cast<Connection*>(data)->wantRead = false; };
  context->ev.addWrite = [](void* data) { static_cast<Connection*>(data)->wantWrite = true; };
  context->ev.delWrite = [](void* data) { static_cast<Connection*>(data)->wantWrite = false; };
  context->ev.cleanup = [](void* data) {
    static_cast<Connection*>(data)->wantRead = static_cast<Connection*>(data)->wantWrite = false;
  };
  redisAsyncSetConnectCallback(context, OnConnect);
  redisAsyncSetDisconnectCallback(context, OnDisconnect);
  connection->context = context;
  // The connect is under way: its end shows as writable.
  connection->wantWrite = true;
  if (!password_.empty()) {
    // Queued before the caller can add anything, so AUTH goes out first on each connection. It
    // bypasses Command and has no entry in sentAt_.
    redisAsyncCommand(context, OnLogin, this, "AUTH %b", password_.data(), password_.size());
  }
  return true;
}

void RedisLink::Subscribe(const std::string& channel, Message message,
                          std::function<void()> subscribed) {
  if (!IsOpen()) return;
  // The link holds one pair of handlers, so a later call replaces the earlier ones.
  message_ = std::move(message);
  subscribed_ = std::move(subscribed);
  redisAsyncCommand(listener_.context, OnMessage, this, "SUBSCRIBE %b", channel.data(),
                    channel.size());
}

bool RedisLink::Command(const std::vector<std::string>& words, Reply reply, double now) {
  // Inside a callback the contexts can still exist after a failure; failed_ keeps new commands out
  // of a link about to close.
  if (!IsOpen() || failed_) return false;
  std::vector<const char*> argv;
  std::vector<size_t> lengths;
  for (const std::string& word : words) {
    argv.push_back(word.data());
    lengths.push_back(word.size());
  }
  auto callback = std::make_unique<Reply>(std::move(reply));
  if (redisAsyncCommandArgv(commands_.context, OnReply, callback.get(), int(argv.size()),
                            argv.data(), lengths.data()) != REDIS_OK) {
    return false;
  }
  // hiredis has accepted the command and OnReply now owns the callback. On the error path above,
  // the unique_ptr deletes it uncalled.
  callback.release();
  sentAt_.push_back(now);
  return true;
}

void RedisLink::Close(const std::string& why) {
  Fail(why);
  if (dispatching_ > 0) return;  // not under hiredis's feet: once its callback returned
  closing_ = true;
  for (Connection* connection : {&commands_, &listener_}) {
    redisAsyncContext* context = connection->context;
    // Cleared before the free, so a callback that gets its null reply and tries another Command
    // finds the link closed.
    connection->context = nullptr;
    connection->wantRead = connection->wantWrite = false;
    // Unanswered commands get their callbacks with no reply.
    if (context != nullptr) redisAsyncFree(context);
  }
  closing_ = false;
  failed_ = false;
  sentAt_.clear();
  message_ = nullptr;
  subscribed_ = nullptr;
}

void RedisLink::AddPollFds(std::vector<pollfd>* fds) const {
  for (const Connection* connection : {&commands_, &listener_}) {
    if (connection->context == nullptr) continue;
    short events = 0;
    if (connection->wantRead) events |= POLLIN;
    if (connection->wantWrite) events |= POLLOUT;
    fds->push_back({connection->context->c.fd, events, 0});
  }
}

void RedisLink::Handle(const pollfd* fds, size_t count, double now) {
  ++dispatching_;
  for (size_t i = 0; i < count; ++i) {
    for (Connection* connection : {&commands_, &listener_}) {
      if (connection->context == nullptr || connection->context->c.fd != fds[i].fd) continue;
      // Hang-ups and errors go through the read path too, where hiredis notices the loss and calls
      // OnDisconnect. That clears the context, hence the second null check before writing.
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) redisAsyncHandleRead(connection->context);
      if (connection->context != nullptr && (fds[i].revents & POLLOUT)) {
        redisAsyncHandleWrite(connection->context);
      }
    }
  }
  --dispatching_;
  // A server that stopped answering (paused, or cut off without a reset) is as good as gone.
  if (!sentAt_.empty() && now - sentAt_.front() > replySeconds_) Fail("no reply in time");
  if (failed_) Close(failure_);
}

void RedisLink::Flush() {
  // A count rather than a flag: a Flush from within a callback goes from 1 to 2 and back to 1, so
  // Close still waits for the outer Handle.
  ++dispatching_;
  for (Connection* connection : {&commands_, &listener_}) {
    if (connection->context != nullptr && connection->wantWrite) {
      redisAsyncHandleWrite(connection->context);
    }
  }
  --dispatching_;
  if (failed_) Close(failure_);
}

void RedisLink::Fail(const std::string& why) {
  if (closing_) return;
  // The first reason is kept, since later failures are often just its consequences.
  if (!failed_) failure_ = why;
  failed_ = true;
}

// hiredis frees a context itself after telling of a failed connect or a lost connection.
void RedisLink::OnConnect(const redisAsyncContext* context, int status) {
  auto* connection = static_cast<Connection*>(context->data);
  if (status == REDIS_OK) return;
  // Without this, Close would free the context a second time.
  connection->context = nullptr;
  connection->link->Fail(std::string("cannot connect: ") + context->errstr);
}

void RedisLink::OnDisconnect(const redisAsyncContext* context, int) {
  auto* connection = static_cast<Connection*>(context->data);
  connection->context = nullptr;
  connection->link->Fail(context->err != 0 ? std::string("lost: ") + context->errstr
                                           : std::string("closed by the server"));
}

void RedisLink::OnReply(redisAsyncContext* context, void* reply, void* data) {
  std::unique_ptr<Reply> callback(static_cast<Reply*>(data));
  RedisLink* link = static_cast<Connection*>(context->data)->link;
  // Replies come in the order the commands were sent, so the front entry is this one's. It goes
  // before the callback runs, which may queue further commands.
  if (!link->sentAt_.empty()) link->sentAt_.pop_front();
  if (*callback) (*callback)(static_cast<const redisReply*>(reply));
}

void RedisLink::OnLogin(redisAsyncContext*, void* reply, void* data) {
  const auto* r = static_cast<const redisReply*>(reply);
  if (r != nullptr && r->type == REDIS_REPLY_ERROR) {
    static_cast<RedisLink*>(data)->Fail("the password was refused");
  }
}

void RedisLink::OnMessage(redisAsyncContext*, void* reply, void* data) {
  auto* link = static_cast<RedisLink*>(data);
  const auto* r = static_cast<const redisReply*>(reply);
  // A push has three elements: kind, channel, then the payload, or for "subscribe" an integer
  // count. The null reply of a closing context stops here as well.
  if (r == nullptr || r->type != REDIS_REPLY_ARRAY || r->elements != 3 ||
      r->element[0]->type != REDIS_REPLY_STRING) {
    return;
  }
  const std::string kind(r->element[0]->str, r->element[0]->len);
  if (kind == "message" && r->element[2]->type == REDIS_REPLY_STRING && link->message_) {
    link->message_(std::string(r->element[2]->str, r->element[2]->len));
  } else if (kind == "subscribe" && link->subscribed_) {
    link->subscribed_();
  }
}

}  // namespace tev::match

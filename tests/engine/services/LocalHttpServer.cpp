/*
 * Answers HTTP requests on a loopback socket from a thread that runs from the constructor to the
 * destructor. Serve waits for a connection, and Answer reads one request, records it, asks the
 * handler and writes the reply before the next connection is taken. The waiting loops keep
 * checking `stopping_`, which lets the destructor join the thread even during a hanging reply. The
 * list of requests is shared with the test's thread under `mutex_`; the handler runs on the
 * server's thread without that lock.
 */
#include "tests/engine/services/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

int BindLoopback(int* port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one.
  address.sin_port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    throw std::runtime_error("bind");
  }
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  *port = ntohs(address.sin_port);
  return fd;
}

// True once `fd` has data, a waiting connection or a hang-up, false when the server stops. The 20
// ms time-out of each poll bounds how long a stop goes unnoticed.
bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
  while (!stopping) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 20) > 0) return true;
  }
  return false;
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 404:
      return "Not Found";
    default:
      return "Status";
  }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
  listener_ = BindLoopback(&port_);
  listen(listener_, 64);
  // Started last, since Serve uses the listener at once.
  thread_ = std::thread(&LocalHttpServer::Serve, this);
}

LocalHttpServer::~LocalHttpServer() {
  stopping_ = true;
  // Joined before the listener closes, so the thread cannot poll a descriptor that is already
  // closed.
  thread_.join();
  close(listener_);
}

std::string LocalHttpServer::Url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<ReceivedRequest> LocalHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int LocalHttpServer::ClosedPort() {
  int port = 0;
  close(BindLoopback(&port));
  return port;
}

void LocalHttpServer::Serve() {
  while (WaitReadable(listener_, stopping_)) {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void LocalHttpServer::Answer(int connection) {
  std::string data;
  size_t headerEnd = std::string::npos;
  size_t bodyLength = 0;
  char buffer[4096];
  // Reads until the blank line and the announced body are in: a body of 7 bytes needs headerEnd +
  // 4 + 7 bytes in all. Without a Content-Length the request ends at the blank line.
  while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + bodyLength) {
    if (!WaitReadable(connection, stopping_)) return;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    data.append(buffer, static_cast<size_t>(got));
    if (headerEnd == std::string::npos &&
        (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
      const char* field = strcasestr(data.c_str(), "\r\nContent-Length:");
      // A match past the headers belongs to the body and is ignored. 17 is the length of
      // "\r\nContent-Length:", and strtoul skips the space after it.
      if (field != nullptr && field < data.c_str() + headerEnd) {
        bodyLength = std::strtoul(field + 17, nullptr, 10);
      }
    }
  }
  ReceivedRequest request;
  // In "POST /check HTTP/1.1" the spaces are at 4 and 11, so the target is the 11 - 4 - 1 = 6
  // characters from position 5.
  const size_t space1 = data.find(' ');
  const size_t space2 = data.find(' ', space1 + 1);
  request.method = data.substr(0, space1);
  request.target = data.substr(space1 + 1, space2 - space1 - 1);
  request.body = data.substr(headerEnd + 4, bodyLength);
  {
    // Recorded before the reply goes out, so a test that has its reply finds the request in
    // Requests().
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(request);
  }
  const CannedReply reply = handler_(request);
  if (reply.hang) {
    // Holds the connection open, silent, until the server stops.
    while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return;
  }
  const std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n\r\n";
  const std::string out = head + reply.body;
  size_t sent = 0;
  while (sent < out.size() && !stopping_) {
    const bool trickle = reply.trickleMs > 0;
    // When trickling, the headers still go out whole and only the body goes byte by byte;
    // otherwise all that is left goes in one send.
    const size_t part = !trickle ? out.size() - sent : sent < head.size() ? head.size() - sent : 1;
    // MSG_NOSIGNAL makes a write to a connection the client has dropped return an error instead of
    // raising SIGPIPE, which would end the test process.
    const ssize_t n = send(connection, out.data() + sent, part, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
    if (trickle && sent > head.size())
      std::this_thread::sleep_for(std::chrono::milliseconds(reply.trickleMs));
  }
}

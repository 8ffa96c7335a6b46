// The HTTP client: GET and POST with time-outs and a reply callback. Transfers run on one worker
// thread (libcurl's multi interface, so many downloads share it); replies wait in a queue that
// the director's frame step drains (a frame hook, added when a request is sent), so every
// callback runs on the frame-loop thread, never on the worker.
//
// Only http:// and https:// addresses are fetched, redirects included: addresses come from
// downloaded catalogues, and must not reach local files or other protocols. An address without
// a scheme (a placeholder of the build) fails at once, without a name look-up. At most six
// connections to one server are open at a time; further transfers wait their turn.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace tev {

enum class HttpMethod { Get, Post };

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::string body;                  // sent by POST; may be empty
  std::vector<std::string> headers;  // "Name: value"
  float connectTimeoutSeconds = 10.0f;
  // Longest wait for more of the reply once connected (whole seconds, at least one).
  float readTimeoutSeconds = 30.0f;
  // Longest a whole transfer may take, however steadily the server trickles; 0: no limit.
  float totalTimeoutSeconds = 0.0f;
  // A longer reply is cut off and reported as a failure.
  size_t maxReplyBytes = 32u << 20;
};

struct HttpResponse {
  std::string url;         // the address of the request
  bool succeeded = false;  // a whole reply with a 2xx status arrived
  int statusCode = 0;      // the server's status; 0 when no reply arrived
  std::string body;        // the reply's bytes (also for error statuses)
  std::string error;       // why the request failed; empty on success
};

using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  HttpClient();
  // Stops the worker; transfers still running are dropped and their callbacks never run.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The game's client, created on first use.
  static HttpClient& GetInstance();

  // Starts the transfer. The callback runs later, inside DispatchReplies(), exactly once,
  // whatever the outcome (a refused connection and a time-out arrive as failures).
  void Send(HttpRequest request, HttpCallback callback);
  void Get(const std::string& url, HttpCallback callback);
  void Post(const std::string& url, const std::string& body, HttpCallback callback);

  // Runs the callbacks of every finished transfer, in the order they finished. The director's
  // frame hook calls it once per frame step; tools without a frame loop call it themselves.
  // Returns how many ran.
  int DispatchReplies();

  // Requests sent whose callbacks have not run yet.
  int PendingCount() const;

 private:
  struct Shared;

  void WorkerLoop();
  // Adds the frame hook unless it is still in place (a director reset removes every hook).
  void EnsureFrameHook();

  std::shared_ptr<Shared> shared_;
  std::thread worker_;
  int hookId_ = 0;
  std::weak_ptr<void> hookAlive_;  // expires when the director drops the hook
};

}  // namespace tev

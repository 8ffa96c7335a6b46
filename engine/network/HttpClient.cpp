/*
 * Runs HTTP transfers on one worker thread through curl's multi interface and hands the replies to
 * callbacks on the thread that calls DispatchReplies. Send queues a transfer and wakes the worker,
 * which prepares it, drives it and moves it to the finished list; a frame hook on the Director
 * then drains that list. Ownership travels with the unique_ptr, so a transfer is in one place at a
 * time and needs no lock of its own. The mutex covers just the two lists, the pending count and
 * the stop flag.
 */
#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include <cmath>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/platform/Log.h"

namespace tev {

namespace {

// Must keep its address while curl works on it: the handle holds pointers to this object, its
// error buffer and its request body. That is why it lives on the heap and only its unique_ptr
// moves.
struct Transfer {
  HttpRequest request;
  HttpCallback callback;
  HttpResponse response;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    // Freed after the handle, which refers to the list until its clean-up; a null list is fine
    // here.
    curl_slist_free_all(headers);
  }
};

}  // namespace

// What the frame-loop thread and the worker share; guarded by `mutex` except `multi`, which
// only the worker touches after construction (curl_multi_wakeup is safe from any thread).
struct HttpClient::Shared {
  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> incoming;
  std::vector<std::unique_ptr<Transfer>> finished;
  // Requests sent whose callback has not yet been reached, wherever they are on the way.
  int pending = 0;
  bool stopping = false;
  CURLM* multi = nullptr;
};

namespace {

constexpr long kMaxConnectionsPerHost = 6;

const char* MethodName(HttpMethod method) {
  return method == HttpMethod::Post ? "POST" : "GET";
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string& body = transfer->response.body;
  // Checked before appending, so the body never exceeds the limit, and a reply of exactly that
  // size passes: with a limit of 100 and 90 bytes held, 10 more fit and 11 stop the transfer.
  if (body.size() + bytes > transfer->request.maxReplyBytes) {
    transfer->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body.append(data, bytes);
  return bytes;
}

// Sets up the easy handle; false (with the reason in the response) when curl refuses.
bool Prepare(Transfer& t) {
  t.easy = curl_easy_init();
  if (t.easy == nullptr) {
    t.response.error = "cannot create a transfer";
    return false;
  }
  const HttpRequest& r = t.request;
  // curl would guess a scheme for an address without one (and look its name up): refused.
  const std::string_view url = r.url;
  // rfind from position 0 is a starts-with test, and it is case-sensitive.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    t.response.error = "not an http or https address";
    return false;
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals, which do not mix with a multi-threaded program.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "tevalon/1.0");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  // At least 1 ms, since curl takes 0 to mean its own default; 2.5 seconds becomes 2500.
  const long connectMs = std::lround(std::fmax(r.connectTimeoutSeconds, 0.001f) * 1000.0f);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  // A reply that stalls (under one byte a second) for the read time-out counts as timed out.
  const long readSeconds = std::lround(std::fmax(std::ceil(r.readTimeoutSeconds), 1.0f));
  // curl counts this time in whole seconds and 0 would turn the check off, hence the rounding up
  // and the floor of 1: 0.2 becomes 1 and 2.5 becomes 3.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, readSeconds);
  if (r.totalTimeoutSeconds > 0.0f) {
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::lround(r.totalTimeoutSeconds * 1000.0f));
  }
  if (r.method == HttpMethod::Post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets a body with zero bytes in it go out whole. curl does not copy the
    // data, so the request has to outlive the transfer.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
  }
  for (const std::string& header : r.headers) {
    // A failed append returns null and leaves the old list intact; assigning it straight away
    // would lose the head.
    curl_slist* more = curl_slist_append(t.headers, header.c_str());
    if (more != nullptr) t.headers = more;
  }
  if (t.headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  return true;
}

// A reply with status 404 is still CURLE_OK to curl: it ends with succeeded false and an error
// text, but keeps its body. Only a transfer that broke off loses its partial body.
void Complete(Transfer& t, CURLcode result) {
  HttpResponse& response = t.response;
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    response.statusCode = static_cast<int>(status);
    response.succeeded = status >= 200 && status < 300;
    if (!response.succeeded) response.error = "HTTP status " + std::to_string(status);
    return;
  }
  // Tested first, because curl reports the stop from AppendBody as a plain write error.
  if (t.tooLarge) {
    response.error = "reply larger than " + std::to_string(t.request.maxReplyBytes) + " bytes";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    response.error = std::string("timed out: ") + t.errorText;
  } else {
    response.error = t.errorText[0] != '\0' ? t.errorText : curl_easy_strerror(result);
  }
  response.body.clear();
  Log("HTTP: %s %s failed: %s", MethodName(t.request.method), OutsideText(t.request.url).c_str(),
      OutsideText(response.error).c_str());
}

}  // namespace

HttpClient::HttpClient() : shared_(std::make_shared<Shared>()) {
  static std::once_flag curlReady;
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  shared_->multi = curl_multi_init();
  // Transfers beyond this wait for a free connection, as a browser's do: a catalogue that
  // names a hundred pictures does not open a hundred connections to one server at once.
  curl_multi_setopt(shared_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, kMaxConnectionsPerHost);
  // Started last: the worker uses the multi handle from its first pass.
  worker_ = std::thread(&HttpClient::WorkerLoop, this);
}

// The order matters: the hook holds `this` and goes first, and the multi handle is freed only
// after the join, when the worker can no longer use it. Callbacks of requests still under way are
// not run.
HttpClient::~HttpClient() {
  if (!hookAlive_.expired()) Director::GetInstance()->RemoveFrameHook(hookId_);
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
  }
  curl_multi_wakeup(shared_->multi);
  worker_.join();
  curl_multi_cleanup(shared_->multi);
}

HttpClient& HttpClient::GetInstance() {
  static HttpClient client;
  return client;
}

void HttpClient::Send(HttpRequest request, HttpCallback callback) {
  auto transfer = std::make_unique<Transfer>();
  // Copied before the request is moved from on the next line.
  transfer->response.url = request.url;
  transfer->request = std::move(request);
  transfer->callback = std::move(callback);
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->pending;
    shared_->incoming.push_back(std::move(transfer));
  }
  // A wake-up that comes before the worker sleeps is kept, and makes its next poll return at once.
  curl_multi_wakeup(shared_->multi);
  EnsureFrameHook();
}

// The hook's closure owns the token and hookAlive_ only watches it. Once the Director drops the
// hook the token expires, and the next Send registers a new one.
void HttpClient::EnsureFrameHook() {
  if (!hookAlive_.expired()) return;
  auto token = std::make_shared<int>(0);
  hookAlive_ = token;
  hookId_ = Director::GetInstance()->AddFrameHook([this, token] { DispatchReplies(); });
}

void HttpClient::Get(const std::string& url, HttpCallback callback) {
  HttpRequest request;
  request.url = url;
  Send(std::move(request), std::move(callback));
}

void HttpClient::Post(const std::string& url, const std::string& body, HttpCallback callback) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = url;
  request.body = body;
  Send(std::move(request), std::move(callback));
}

int HttpClient::DispatchReplies() {
  std::vector<std::unique_ptr<Transfer>> ready;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Takes the whole batch at once; replies that finish while the callbacks run wait for the next
    // call.
    ready.swap(shared_->finished);
  }
  for (const auto& transfer : ready) {
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      // Lowered before the callback, which therefore does not count itself: with three ready and
      // nothing else pending, the first sees 2.
      --shared_->pending;
    }
    // A callback may send new requests; the lock is not held while it runs.
    if (transfer->callback) transfer->callback(transfer->response);
  }
  return static_cast<int>(ready.size());
}

int HttpClient::PendingCount() const {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->pending;
}

void HttpClient::WorkerLoop() {
  Shared& shared = *shared_;
  // Keyed by handle, as that is all a curl message names its transfer by.
  std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;
  for (;;) {
    std::vector<std::unique_ptr<Transfer>> added;
    std::vector<std::unique_ptr<Transfer>> done;
    {
      std::lock_guard<std::mutex> lock(shared.mutex);
      if (shared.stopping) break;
      added.swap(shared.incoming);
    }
    for (auto& transfer : added) {
      if (Prepare(*transfer) && curl_multi_add_handle(shared.multi, transfer->easy) == CURLM_OK) {
        CURL* easy = transfer->easy;
        running.emplace(easy, std::move(transfer));
      } else {
        // A transfer that could not start takes the same road as a finished one, so its callback
        // still hears the error.
        if (transfer->response.error.empty()) transfer->response.error = "cannot start transfer";
        done.push_back(std::move(transfer));
      }
    }
    int stillRunning = 0;
    curl_multi_perform(shared.multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(shared.multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message does not survive the removal of its handle: read it first.
      const CURLcode result = message->data.result;
      const auto it = running.find(message->easy_handle);
      if (it == running.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      running.erase(it);
      // Detached before anything can destroy the Transfer, whose destructor cleans up the handle.
      curl_multi_remove_handle(shared.multi, transfer->easy);
      Complete(*transfer, result);
      done.push_back(std::move(transfer));
    }
    if (!done.empty()) {
      std::lock_guard<std::mutex> lock(shared.mutex);
      for (auto& transfer : done) shared.finished.push_back(std::move(transfer));
    }
    // Sleeps until a socket is ready, curl's next timer, or a wake-up from Send or the
    // destructor.
    curl_multi_poll(shared.multi, nullptr, 0, 1000, nullptr);
  }
  // On stopping, handles leave the multi handle before `running` is destroyed and cleans them up.
  for (auto& [easy, transfer] : running) curl_multi_remove_handle(shared.multi, easy);
}

}  // namespace tev

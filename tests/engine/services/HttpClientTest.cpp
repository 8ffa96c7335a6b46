/*
 * Runs HttpClient against a LocalHttpServer in the same process and checks what reaches the
 * caller's callbacks. A request goes out through Get, Post or Send, the server's thread answers it
 * from Echo or a canned lambda, and the reply waits in the client until the test thread dispatches
 * it, either through DispatchUntil or by stepping the Director. In each test the server is
 * declared before the client, so the client is destroyed first, while the server still stands. The
 * callbacks write to the test's locals without a lock, which works because they run on the
 * dispatching thread.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/base/Director.h"
#include "tests/engine/services/LocalHttpServer.h"

namespace {

using tev::HttpClient;
using tev::HttpRequest;
using tev::HttpResponse;

// Plays the frame loop: drains the reply queue until `count` callbacks ran or time is up.
int DispatchUntil(HttpClient& client, int count, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int ran = 0;
  while (ran < count && std::chrono::steady_clock::now() < deadline) {
    // One call may run several callbacks, so the result can exceed `count`. Callers compare it for
    // equality, which catches a surplus reply as well as a missing one.
    ran += client.DispatchReplies();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return ran;
}

// Picks the answer by the exact target. Any other request gets its own method, target and body
// back, so a POST of "k=v" to /a answers "POST /a [k=v]" and the test can see what was sent.
CannedReply Echo(const ReceivedRequest& request) {
  if (request.target == "/missing") return {404, "no such page"};
  if (request.target == "/slow") return {200, "", true};
  // The explicit length of 7 keeps the bytes from the embedded zero on; built from the bare
  // literal, the string would end after "PNG".
  if (request.target == "/picture.png") return {200, std::string("\x89PNG\0\r\n", 7)};
  return {200, request.method + " " + request.target + " [" + request.body + "]"};
}

TEST(HttpClientTest, RepliesArriveOnlyThroughDispatchOnTheCallingThread) {
  LocalHttpServer server(Echo);
  HttpClient client;
  std::optional<HttpResponse> reply;
  std::thread::id callbackThread;
  client.Get(server.Url("/picture.png"), [&](const HttpResponse& r) {
    reply = r;
    callbackThread = std::this_thread::get_id();
  });
  EXPECT_EQ(client.PendingCount(), 1);
  // The transfer finishes on the worker, yet nothing runs until the frame loop asks.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(reply.has_value());

  ASSERT_EQ(DispatchUntil(client, 1, std::chrono::seconds(5)), 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(reply->succeeded);
  EXPECT_EQ(reply->statusCode, 200);
  EXPECT_EQ(reply->body, std::string("\x89PNG\0\r\n", 7)) << "bytes pass unchanged";
  EXPECT_EQ(reply->url, server.Url("/picture.png"));
  EXPECT_TRUE(reply->error.empty());
  EXPECT_EQ(client.PendingCount(), 0);
}

TEST(HttpClientTest, TheDirectorsFrameStepDeliversReplies) {
  LocalHttpServer server(Echo);
  tev::Director& director = *tev::Director::GetInstance();
  // The second round shows that the hook comes back after a Reset: a client that added it once per
  // process would pass round 0 and get no reply in round 1.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    director.Reset();  // drops every frame hook: the next request adds it again
    HttpClient client;
    int replies = 0;
    client.Get(server.Url("/a"), [&](const HttpResponse& r) { replies += r.succeeded; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (replies == 0 && std::chrono::steady_clock::now() < deadline) {
      director.Step(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(replies, 1);
  }
  director.Reset();
}

TEST(HttpClientTest, PostSendsItsBodyOrNone) {
  LocalHttpServer server(Echo);
  HttpClient client;
  std::vector<std::string> bodies;
  auto keep = [&](const HttpResponse& r) { bodies.push_back(r.body); };
  client.Post(server.Url("/check"), "", keep);
  // Waiting here before the next Post fixes the order of `bodies`; with both requests in flight
  // either could finish first.
  ASSERT_EQ(DispatchUntil(client, 1, std::chrono::seconds(5)), 1);
  client.Post(server.Url("/cross?os=aos&id=a%20b"), "k=v&x=1", keep);
  ASSERT_EQ(DispatchUntil(client, 1, std::chrono::seconds(5)), 1);
  EXPECT_EQ(bodies[0], "POST /check []");
  // The server hands on the raw target, so "%20" shows up here exactly as it was sent.
  EXPECT_EQ(bodies[1], "POST /cross?os=aos&id=a%20b [k=v&x=1]");
}

TEST(HttpClientTest, FailuresAreReportedAsFailures) {
  LocalHttpServer server(Echo);
  struct Case {
    const char* name;
    std::string url;
    int status;  // expected; 0 = no reply
  };
  // The order matters: "/slow" occupies the server's only thread until the server stops, so a case
  // that needs an answer from it, such as "/missing", has to come earlier.
  const Case cases[] = {
      {"error status", server.Url("/missing"), 404},
      {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/x", 0},
      {"timed out", server.Url("/slow"), 0},
      {"local file", "file:///etc/hostname", 0},
      {"other protocol", "ftp://127.0.0.1/x", 0},
      {"empty address", "", 0},
      {"no scheme", "-IpCheckUrl-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpClient client;
    HttpRequest request;
    request.url = c.url;
    // Both limits of 1 s lie well below the 10 s that DispatchUntil waits, so it is the client's
    // own time-out that ends a silent case.
    request.connectTimeoutSeconds = 1.0f;
    request.readTimeoutSeconds = 1.0f;
    std::vector<HttpResponse> replies;
    client.Send(request, [&](const HttpResponse& r) { replies.push_back(r); });
    ASSERT_EQ(DispatchUntil(client, 1, std::chrono::seconds(10)), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].succeeded);
    EXPECT_EQ(replies[0].statusCode, c.status);
    EXPECT_FALSE(replies[0].error.empty());
    if (std::string(c.name) == "timed out") {
      EXPECT_NE(replies[0].error.find("timed out"), std::string::npos) << replies[0].error;
    }
    if (c.status == 404) {
      EXPECT_EQ(replies[0].body, "no such page") << "the body of an error status is kept";
    }
  }
}

// A server that trickles a byte now and then never trips the read time-out: only the deadline
// of the whole transfer lets the connection go.
TEST(HttpClientTest, ATransferEndsAtItsDeadlineHoweverTheServerTrickles) {
  LocalHttpServer server([](const ReceivedRequest&) {
    // 200 bytes at 50 ms each take about 10 s, while no gap between them comes near the 1 s read
    // limit. Finishing within the 5 s checked below therefore needs the limit on the whole
    // transfer.
    CannedReply reply{200, std::string(200, 'x')};
    reply.trickleMs = 50;
    return reply;
  });
  HttpClient client;
  HttpRequest request;
  request.url = server.Url("/picture.webp");
  request.readTimeoutSeconds = 1.0f;
  request.totalTimeoutSeconds = 1.0f;
  std::vector<HttpResponse> replies;
  const auto start = std::chrono::steady_clock::now();
  client.Send(request, [&](const HttpResponse& r) { replies.push_back(r); });
  ASSERT_EQ(DispatchUntil(client, 1, std::chrono::seconds(8)), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_FALSE(replies[0].succeeded);
  EXPECT_NE(replies[0].error.find("timed out"), std::string::npos) << replies[0].error;
}

TEST(HttpClientTest, OversizedReplyIsCutOffAsFailure) {
  LocalHttpServer server([](const ReceivedRequest&) {
    return CannedReply{200, std::string(5000, 'x')};
  });
  HttpClient client;
  HttpRequest request;
  request.url = server.Url("/big");
  // The 5000 bytes pass this limit, and the callback then gets an empty body, not the first 1000
  // bytes.
  request.maxReplyBytes = 1000;
  std::optional<HttpResponse> reply;
  client.Send(request, [&](const HttpResponse& r) { reply = r; });
  ASSERT_EQ(DispatchUntil(client, 1, std::chrono::seconds(5)), 1);
  EXPECT_FALSE(reply->succeeded);
  EXPECT_TRUE(reply->body.empty());
}

TEST(HttpClientTest, ManyDownloadsEachReplyOnceAndCallbacksMaySendMore) {
  LocalHttpServer server(Echo);
  HttpClient client;
  std::vector<std::string> bodies;
  for (int i = 0; i < 18; ++i) {
    // `i` is captured by value because the callbacks run after the loop, when the loop variable is
    // gone.
    client.Get(server.Url("/icon" + std::to_string(i)), [&, i](const HttpResponse& r) {
      bodies.push_back(r.body);
      if (i == 0) {
        // Sent from inside DispatchReplies, so the client has to take a new request while it is
        // handing out replies. It brings the total to 18 + 1 = 19.
        client.Get(server.Url("/after"), [&](const HttpResponse& a) { bodies.push_back(a.body); });
      }
    });
  }
  EXPECT_EQ(DispatchUntil(client, 19, std::chrono::seconds(10)), 19);
  EXPECT_EQ(client.DispatchReplies(), 0);
  ASSERT_EQ(bodies.size(), 19u);
  // Each body names its own target, so a reply delivered twice would show as two equal neighbours
  // once sorted.
  std::sort(bodies.begin(), bodies.end());
  EXPECT_EQ(std::adjacent_find(bodies.begin(), bodies.end()), bodies.end()) << "no reply twice";
  EXPECT_EQ(server.Requests().size(), 19u);
}

TEST(HttpClientTest, DestroyingTheClientDropsTransfersInFlight) {
  LocalHttpServer server(Echo);
  bool called = false;
  {
    HttpClient client;
    client.Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; });
    // Gives the worker time to send the request, so that the destructor meets a transfer already
    // waiting for its answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  // `called` outlives the client, so a callback run by the client's destructor would be seen here
  // too.
  EXPECT_FALSE(called);
}

}  // namespace

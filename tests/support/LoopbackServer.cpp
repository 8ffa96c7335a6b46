/*
 * Runs a cpp-httplib server on a thread of its own between Start and Stop. Start binds on the
 * caller's thread, so the port is known before the loop runs. The request count and the stop flag
 * are atomic because handler threads and the test share them.
 */
#include "tests/support/LoopbackServer.h"

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
  server_->set_logger([this](const httplib::Request&, const httplib::Response&) { ++requests_; });
  server_->set_keep_alive_max_count(1);
  server_->set_read_timeout(2);
  server_->set_write_timeout(2);
}

LoopbackServer::~LoopbackServer() {
  Stop();
}

void LoopbackServer::Stop() {
  // Lets the destructor call this again after a test's own Stop.
  if (server_ == nullptr) return;
  // Must come before the join, which waits for handlers still inside SleepUnlessStopping.
  stopping_ = true;
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

bool LoopbackServer::Start() {
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be missed, and the loop would never end.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!server_->is_running() && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return server_->is_running();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::SleepUnlessStopping(std::chrono::milliseconds duration) const {
  const auto end = std::chrono::steady_clock::now() + duration;
  while (!stopping_ && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// An instance's presence in the cluster: a session number of its own for each time it joins
// (so a rejoined instance is not mistaken for the one that was there before), and a key that
// lives a few seconds unless refreshed. Others read the key to know the session is alive; a
// refresh that finds the key already gone means the others have given this session up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "matchd/RedisLink.h"

namespace tev::match {

class Presence {
 public:
  static constexpr double kLifeSeconds = 3.0;
  static constexpr double kRefreshSeconds = 1.0;

  Presence(RedisLink& link, std::string instance) : link_(link), instance_(std::move(instance)) {}

  // Takes a fresh session number and makes it present; `done` gets it, or 0 when it could not.
  void Begin(std::function<void(uint64_t session)> done, double now);
  // Keeps the session present; `lost` is called when its key had expired.
  void Refresh(uint64_t session, std::function<void()> lost, double now);
  // `gone` is called for each of `sessions` that is no longer present.
  void FindGone(const std::vector<uint64_t>& sessions, std::function<void(uint64_t session)> gone,
                double now);

  static std::string Key(uint64_t session) { return "tevalon:alive:" + std::to_string(session); }
  static std::string Channel(uint64_t session) { return "tevalon:to:" + std::to_string(session); }

 private:
  RedisLink& link_;
  std::string instance_;
};

}  // namespace tev::match

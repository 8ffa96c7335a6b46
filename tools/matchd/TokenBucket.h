// A rate limit: `burst` at once, then `rate` a second. The service limits each peer's
// messages and the log's lines with it.
#pragma once

#include <algorithm>

namespace tev::match {

struct TokenBucket {
  double tokens = -1.0;  // full on first use
  double at = 0.0;

  bool Take(double burst, double rate, double now) {
    tokens = tokens < 0.0 ? burst : std::min(burst, tokens + (now - at) * rate);
    at = now;
    if (tokens < 1.0) return false;
    tokens -= 1.0;
    return true;
  }
};

}  // namespace tev::match

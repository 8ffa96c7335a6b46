/*
 * Passes lines to the writer while the allowances hold and counts the rest by address. Tick turns
 * those counts into one line naming the address with the most, then starts counting anew; without
 * Tick the counts are never told.
 */
#include "matchd/MatchLog.h"

#include <utility>

namespace tev::match {

namespace {
constexpr double kSummarySeconds = 1.0;
}

MatchLog::MatchLog(Limits limits, Writer writer) : limits_(limits), writer_(std::move(writer)) {}

void MatchLog::Write(Kind kind, PeerId peer, const std::string& address, const std::string& line,
                     double now) {
  if (kind == Kind::Summary) {
    writer_(line);
    return;
  }
  // A line refused by its peer's own allowance never reaches the shared bucket, so a noisy peer
  // does not use up what the others share.
  const bool peerAllows = kind == Kind::Pairing || peer == 0 ||
                          peers_[peer].Take(limits_.peerBurst, limits_.peerRate, now);
  TokenBucket& shared = kind == Kind::Pairing ? pairing_ : routine_;
  if (peerAllows && shared.Take(limits_.totalBurst, limits_.totalRate, now)) {
    writer_(line);
    return;
  }
  if (heldBack_ == 0) summaryAt_ = now;
  ++heldBack_;
  ++heldBackTotal_;
  ++heldBackFrom_[address];
}

void MatchLog::Tick(double now) {
  if (heldBack_ == 0 || now - summaryAt_ < kSummarySeconds) return;
  const std::pair<const std::string, uint64_t>* most = nullptr;
  for (const auto& entry : heldBackFrom_) {
    if (most == nullptr || entry.second > most->second) most = &entry;
  }
  std::string line = "log limit: " + std::to_string(heldBack_) + " lines held back";
  if (most != nullptr && !most->first.empty()) {
    line += ", " + std::to_string(most->second) + " of them about " + most->first;
  }
  writer_(line);
  heldBack_ = 0;
  heldBackFrom_.clear();
}

}  // namespace tev::match

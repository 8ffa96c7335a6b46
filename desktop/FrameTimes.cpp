/*
 * Keeps running totals and maxima as frames are added, stores the full costs of the slow frames
 * alone, and turns both into text when the report is asked for.
 */
#include "desktop/FrameTimes.h"

#include <cstdio>

namespace tev::desktop {

namespace {

constexpr double kMib = 1024.0 * 1024.0;

// The values pass through C varargs, so they must match their specifiers exactly: a std::string
// needs c_str(), a size_t needs %zu.
template <typename... Values>
std::string Format(const char* format, Values... values) {
  char line[512];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

void FrameTimes::Add(long frame, double seconds, const FrameCosts& costs) {
  // Strictly greater, so among equally long frames the first one is named.
  if (seconds > longest_) {
    longest_ = seconds;
    longestFrame_ = frame;
  }
  decodes_ += costs.decodes;
  if (costs.uploadBytes > mostUploaded_) {
    mostUploaded_ = costs.uploadBytes;
    mostUploadedFrame_ = frame;
  }
  // A frame of exactly 20 ms is within the budget. This list gains an entry per slow frame, so its
  // size is also the summary's count.
  if (seconds > kBudgetSeconds) long_.push_back({frame, seconds, costs});
}

std::string FrameTimes::Report(long frames) const {
  std::string report;
  for (const Long& f : long_) {
    const FrameCosts& c = f.costs;
    report += Format(
        "tevalon: frame %ld took %.1f ms: update %.1f, draw %.1f, present %.1f; %d decoded in "
        "%.1f ms; %.2f MiB uploaded in %.1f ms; %s\n",
        f.frame, f.seconds * 1000.0, c.updateSeconds * 1000.0, c.drawSeconds * 1000.0,
        c.presentSeconds * 1000.0, c.decodes, c.decodeSeconds * 1000.0,
        double(c.uploadBytes) / kMib, c.uploadSeconds * 1000.0,
        c.pictures.empty() ? "-" : c.pictures.c_str());
  }
  report += Format(
      "tevalon: %ld frames, longest %.1f ms (frame %ld), %zu over %.0f ms, %d pictures decoded "
      "on the frame thread, most uploaded in a frame %.2f MiB (frame %ld)\n",
      frames, longest_ * 1000.0, longestFrame_, long_.size(), kBudgetSeconds * 1000.0, decodes_,
      double(mostUploaded_) / kMib, mostUploadedFrame_);
  return report;
}

}  // namespace tev::desktop

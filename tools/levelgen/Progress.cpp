/*
 * Counts finished work under a mutex and redraws the bar from that count. Draw expects its caller
 * to hold the lock, as Advance and Finish do.
 */
#include "Progress.h"

#include <unistd.h>

#include <cstdio>

namespace levelgen {

Progress::Progress(int total, std::string label)
    : total_(total),
      label_(std::move(label)),
      terminal_(isatty(STDERR_FILENO) != 0),
      start_(std::chrono::steady_clock::now()) {}

void Progress::Advance() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++done_;
  Draw(false);
}

void Progress::Finish() {
  std::lock_guard<std::mutex> lock(mutex_);
  Draw(true);
}

void Progress::Draw(bool last) {
  int tenth = total_ > 0 ? done_ * 10 / total_ : 10;
  // lastTenth_ starts at -1, so the first call prints even at tenth 0; with 25 items the next line
  // comes at 3 done.
  if (!terminal_ && !last && tenth == lastTenth_) return;
  lastTenth_ = tenth;
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  double rate = elapsed > 0 ? done_ / elapsed : 0;
  // Uses the average rate since construction: 20 of 80 done in 10 s is 2/s, so 30 s left.
  int left = rate > 0 ? static_cast<int>((total_ - done_) / rate) : 0;
  constexpr int kWidth = 30;
  int filled = total_ > 0 ? done_ * kWidth / total_ : kWidth;
  std::string bar(filled, '#');
  bar.resize(kWidth, '.');
  std::fprintf(stderr, "%s%s [%s] %d/%d  %.1f/s  left %dm%02ds%s", terminal_ ? "\r" : "",
               label_.c_str(), bar.c_str(), done_, total_, rate, left / 60, left % 60,
               terminal_ && !last ? "" : "\n");
  std::fflush(stderr);
}

}  // namespace levelgen

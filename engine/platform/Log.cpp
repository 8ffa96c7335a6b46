// Log lines are formatted whole before they are written, so lines from the HTTP thread never
// interleave with lines from the frame loop.
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tev {

namespace {
// The mutex is built on first use, so a Log call made while other files' statics are still being
// set up finds it ready. It guards g_capture and the lines_ of each capture.
std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}
// The newest living capture, or null when lines go to stderr. Older captures hang behind it
// through previous_.
LogCapture* g_capture = nullptr;
}  // namespace

std::string OutsideText(std::string_view text) {
  size_t end = std::min(text.size(), kMaxOutsideLogBytes);
  // text[end] is the first byte left out. While it is a UTF-8 continuation byte, the cut would
  // split a character, so it moves back: with a three-byte character at 199 to 201, end goes from
  // 200 to 199.
  if (end < text.size()) {
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  std::string shown(text.substr(0, end));
  for (char& c : shown) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
    // letters would turn into '?'.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  if (end < text.size()) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

void Log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // vsnprintf uses up the list it is given, so the measuring pass takes a copy and args stays
  // fresh for the writing pass.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    // One byte more for the terminating zero that vsnprintf writes; the second resize drops it
    // again.
    line.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(line.data(), line.size(), fmt, args);
    line.resize(static_cast<size_t>(length));
  }
  va_end(args);
  while (!line.empty() && line.back() == '\n') line.pop_back();

  std::lock_guard<std::mutex> lock(LogMutex());
  if (g_capture != nullptr) {
    g_capture->lines_.push_back(std::move(line));
    return;
  }
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

LogCapture::LogCapture() {
  std::lock_guard<std::mutex> lock(LogMutex());
  previous_ = g_capture;
  g_capture = this;
}

LogCapture::~LogCapture() {
  std::lock_guard<std::mutex> lock(LogMutex());
  // Captures are scoped objects, so the newest one is the one that goes.
  g_capture = previous_;
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard<std::mutex> lock(LogMutex());
  return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard<std::mutex> lock(LogMutex());
  for (const std::string& line : lines_) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

void LogCapture::Clear() {
  std::lock_guard<std::mutex> lock(LogMutex());
  lines_.clear();
}

}  // namespace tev

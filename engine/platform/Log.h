// The engine log: printf-style diagnostic lines, one per call, to stderr. Tests capture the
// lines instead, to check what the game reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tev {

// Writes one line (a trailing newline is added when missing). Safe from any thread.
void Log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Most bytes of outside text one log line carries.
constexpr size_t kMaxOutsideLogBytes = 200;

// Text from outside (a host, a server, a file) as a log line may carry it: its first
// kMaxOutsideLogBytes at most, cut before a character, then its full length; control
// characters show as '?'. A hostile text can then neither flood the log nor forge a line.
std::string OutsideText(std::string_view text);

// While a capture is alive, log lines go into it instead of stderr. Captures nest: the
// newest one receives the lines until it is destroyed.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The captured lines, without their newlines.
  std::vector<std::string> Lines() const;
  // True when some captured line contains `text`.
  bool Contains(std::string_view text) const;
  void Clear();

 private:
  friend void Log(const char* fmt, ...);
  std::vector<std::string> lines_;
  LogCapture* previous_;
};

}  // namespace tev

// The recording host: every call the game makes of its host, written as one JSON line
// {"class":…,"method":…,"signature":…,"args":[…]} before it is passed on to the host behind
// it. Look-ups go to that host unchanged, so only calls it has are logged. Each line is
// flushed at once, so an observer outside the process reads it while the game runs.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/JavaCall.h"

namespace tev::host {

class HostCallLog : public JavaBackend {
 public:
  // Null when the file cannot be opened for writing (with `error` set).
  static std::unique_ptr<HostCallLog> Open(const std::string& path, JavaBackend* host,
                                           std::string* error);
  ~HostCallLog() override;
  HostCallLog(const HostCallLog&) = delete;
  HostCallLog& operator=(const HostCallLog&) = delete;

  bool HasStaticMethod(const std::string& cls, const std::string& name,
                       const std::string& signature) override;
  JavaValue CallStatic(const std::string& cls, const std::string& name,
                       const std::string& signature, const std::vector<JavaValue>& args) override;

 private:
  HostCallLog(std::FILE* file, JavaBackend* host) : file_(file), host_(host) {}

  std::FILE* file_;
  JavaBackend* host_;
};

// The line of one call, without the newline. Texts that are not valid UTF-8 are written with
// U+FFFD in place of the bad bytes, so the line is always valid JSON.
std::string HostCallLine(const std::string& cls, const std::string& name,
                         const std::string& signature, const std::vector<JavaValue>& args);

}  // namespace tev::host

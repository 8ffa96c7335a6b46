// The host side of the desktop program: the desktop host, behind the host call log when one
// is asked for (--host-log FILE), installed as the Java-call backend while the session lives.
#pragma once

#include <memory>
#include <string>

#include "host/DesktopHost.h"
#include "host/HostCallLog.h"

namespace tev::host {

class DesktopSession {
 public:
  // No log for an empty path. Null, with `error` set, when the log cannot be written. A country
  // or language left empty is the locale's; a locale without a country gives "null", as a
  // phone that cannot tell answers. An empty match name or flag becomes the login name and the
  // locale's country ("kr" without one).
  static std::unique_ptr<DesktopSession> Start(const std::string& hostLogPath,
                                               DesktopHost::Settings settings, std::string* error);
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  DesktopMatch& Match() { return host_->Match(); }

 private:
  DesktopSession() = default;

  std::unique_ptr<DesktopHost> host_;
  std::unique_ptr<HostCallLog> log_;
};

}  // namespace tev::host

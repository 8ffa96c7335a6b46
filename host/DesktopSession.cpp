#include "host/DesktopSession.h"

#include <cstdlib>

#include "engine/platform/JavaCall.h"

namespace tev::host {

namespace {

const char* Locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::Start(const std::string& hostLogPath,
                                                      DesktopHost::Settings settings,
                                                      std::string* error) {
  std::unique_ptr<DesktopSession> session(new DesktopSession());
  settings.appVersion = TEVALON_VERSION;
  if (settings.country.empty()) settings.country = CountryOfLocale(Locale());
  if (settings.country.empty()) settings.country = "null";
  if (settings.language.empty()) settings.language = LanguageOfLocale(Locale());
  session->host_ = std::make_unique<DesktopHost>(settings);
  JavaBackend* backend = session->host_.get();
  if (!hostLogPath.empty()) {
    session->log_ = HostCallLog::Open(hostLogPath, backend, error);
    if (session->log_ == nullptr) return nullptr;
    backend = session->log_.get();
  }
  JavaCall::SetBackend(backend);
  return session;
}

DesktopSession::~DesktopSession() {
  JavaCall::SetBackend(nullptr);
}

}  // namespace tev::host

/*
 * Fills the empty settings from the environment, builds the host, puts the call log in front of it
 * when a path is given, and installs the result as the Java-call backend. The destructor takes the
 * backend out again before its members go.
 */
#include "host/DesktopSession.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/platform/JavaCall.h"

namespace tev::host {

namespace {

const char* Locale() {
  // The usual precedence of locale variables: LC_ALL overrides LC_MESSAGES, which overrides LANG.
  // An empty variable counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

std::string LoginName() {
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_name != nullptr) {
    return user->pw_name;
  }
  const char* name = std::getenv("USER");
  return name != nullptr ? name : "";
}

std::string LowerCase(std::string text) {
  // tolower is undefined for negative values other than EOF, so a char above 127 has to go through
  // unsigned char.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::Start(const std::string& hostLogPath,
                                                      DesktopHost::Settings settings,
                                                      std::string* error) {
  std::unique_ptr<DesktopSession> session(new DesktopSession());
  settings.appVersion = TEVALON_VERSION;
  const std::string localeCountry = CountryOfLocale(Locale());
  if (settings.country.empty()) settings.country = localeCountry;
  if (settings.country.empty()) settings.country = "null";
  if (settings.language.empty()) settings.language = LanguageOfLocale(Locale());
  if (settings.match.name.empty()) settings.match.name = LoginName();
  if (settings.match.flag.empty()) {
    // Taken from the locale and not from settings.country: "de_DE.UTF-8" gives "de" even when
    // another country was set.
    settings.match.flag = localeCountry.empty() ? "kr" : LowerCase(localeCountry);
  }
  session->host_ = std::make_unique<DesktopHost>(settings);
  JavaBackend* backend = session->host_.get();
  if (!hostLogPath.empty()) {
    session->log_ = HostCallLog::Open(hostLogPath, backend, error);
    if (session->log_ == nullptr) return nullptr;
    backend = session->log_.get();
  }
  // Installed last, so a log that cannot be opened leaves the current backend in place.
  JavaCall::SetBackend(backend);
  return session;
}

DesktopSession::~DesktopSession() {
  JavaCall::SetBackend(nullptr);
}

}  // namespace tev::host

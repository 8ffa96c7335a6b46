/*
 * Registers the flags that fill in the match settings; the server callback keeps a reference to
 * the settings, so they must live until the flags have been parsed.
 */
#include "desktop/MatchFlags.h"

#include <cstdint>
#include <string>

#include "host/MatchClient.h"

namespace tev::desktop {

void AddMatchFlags(FlagSet& flags, host::DesktopMatch::Settings& match) {
  flags.AddValue("--match-server", "HOST:PORT", "play matches through this match service",
                 [&match](const std::string& address) {
                   // The split parts are dropped: the split only checks the address, which is kept
                   // whole.
                   std::string name;
                   uint16_t port = 0;
                   match.server = address;
                   return host::MatchClient::SplitAddress(address, &name, &port);
                 });
  flags.AddValue("--name", "NAME", "the name an opponent sees (default: the login name)",
                 KeepText(match.name));
  flags.AddValue("--flag", "CODE", "the flag an opponent sees (default: the locale's country)",
                 KeepText(match.flag));
}

}  // namespace tev::desktop

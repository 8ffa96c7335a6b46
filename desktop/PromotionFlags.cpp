/*
 * Registers flags of two kinds: some hand their value straight to a manager class while the flags
 * are being parsed, others store it in the host settings. The callback for installed packages
 * keeps a reference to those settings, so they must outlive the parsing.
 */
#include "desktop/PromotionFlags.h"

#include "bridge/TextPieces.h"
#include "consent/GdprManager.h"
#include "cross/CrossManager.h"

namespace tev::desktop {

void AddPromotionFlags(FlagSet& flags, host::DesktopHost::Settings& host) {
  flags.AddValue("--ip-check-url", "URL", "the consent check's IP lookup service",
                 [](const std::string& url) {
                   GdprManager::SetIpCheckAddress(url);
                   // The result tells the flag set whether the value is acceptable; an empty
                   // address is not.
                   return !url.empty();
                 });
  flags.AddValue("--cross-server-url", "URL", "the notice promotions' catalogue server",
                 [](const std::string& url) {
                   CrossManager::SetServerAddress(url);
                   return !url.empty();
                 });
  flags.AddValue("--country", "CODE", "the device's country (default: the locale's, or null)",
                 KeepText(host.country));
  flags.AddValue("--language", "CODE", "the device's language (default: the locale's)",
                 KeepText(host.language));
  flags.AddValue("--cross-catalogue", "URL", "configure the promotion catalogue at start-up",
                 KeepText(host.crossCatalogue));
  flags.AddValue("--more-catalogue", "URL", "configure the more-games catalogue at start-up",
                 KeepText(host.moreCatalogue));
  flags.AddValue("--installed", "PKG,PKG", "packages installed on the device",
                 [&host](const std::string& list) {
                   std::string bars = list;
                   // CutAtBars works on bars, so the commas are swapped first: "a,b" becomes
                   // "a|b".
                   for (char& c : bars) c = c == ',' ? '|' : c;
                   host.installed = CutAtBars(bars);
                   // A list that yields no package is refused.
                   return !host.installed.empty();
                 });
}

}  // namespace tev::desktop

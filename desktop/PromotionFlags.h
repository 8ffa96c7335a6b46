// The flags of the consent check and the promotions: the two service addresses, what the
// desktop host answers for the device, and the catalogues it configures at start-up.
#pragma once

#include "desktop/Flags.h"
#include "host/DesktopHost.h"

namespace tev::desktop {

// --ip-check-url and --cross-server-url take effect at once; the rest go into `host`.
void AddPromotionFlags(FlagSet& flags, host::DesktopHost::Settings& host);

}  // namespace tev::desktop

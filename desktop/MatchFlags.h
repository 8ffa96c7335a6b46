// The flags of head-to-head matches through a desktop match service (tools/matchd): where the
// service is, and the name and flag the opponent sees.
#pragma once

#include "desktop/Flags.h"
#include "host/DesktopMatch.h"

namespace tev::desktop {

void AddMatchFlags(FlagSet& flags, host::DesktopMatch::Settings& match);

}  // namespace tev::desktop

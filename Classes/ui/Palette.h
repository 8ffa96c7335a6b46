// The colours the screens share: the game's orange background, the cream tint laid over the
// screen behind a popup, the brown of text on a panel, and the grey of a pressed button.
#pragma once

#include "engine/base/Types.h"

inline constexpr tev::Color4B kBackgroundOrange{255, 182, 7, 255};
inline constexpr tev::Color4B kPopupTint{255, 222, 143, 204};
inline constexpr tev::Color4B kPanelTextColor{92, 58, 33, 255};
inline constexpr tev::Color3B kPressedGrey{166, 166, 166};

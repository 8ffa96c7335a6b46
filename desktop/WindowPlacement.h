// Where the window was: its size, position and full-screen state, kept in a small file of the
// writable folder ("window.json") and restored at the next start. The file is the player's
// and may be anything: whatever is not a plain placement counts as none, with one log line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tev::desktop {

// A side shorter than this is no placement to keep (a window squeezed to nothing).
constexpr int kMinWindowSide = 160;

// The position is the window manager's frame's, title bar included: what the window opens at.
struct WindowPlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool fullScreen = false;
};

// A display's usable area, in the desktop's pixels.
struct DisplayArea {
  int x, y, width, height;
};

// Nothing with `why` set unless the text is one JSON object with whole numbers "x", "y",
// "width", "height" in range and an optional bool "fullScreen".
std::optional<WindowPlacement> ParseWindowPlacement(std::string_view text, std::string* why);
std::string FormatWindowPlacement(const WindowPlacement& placement);

// A window that would show too little of itself on every display is centred on the first
// one; one larger than the display it lands on shrinks to fit, keeping its shape.
WindowPlacement FitToDisplays(WindowPlacement placement, const std::vector<DisplayArea>& displays);

// Nothing when the file is missing; a broken file also logs one line.
std::optional<WindowPlacement> LoadWindowPlacement(const std::string& path);
bool SaveWindowPlacement(const std::string& path, const WindowPlacement& placement);

}  // namespace tev::desktop

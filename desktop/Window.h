// The desktop window: portrait, as large as fits the screen, resizable; the design surface
// keeps its shape in it, centred, with borders. Drawn by SDL's accelerated renderer, or by our own
// software one where there is none. It opens where the player left it and toggles full screen.
#pragma once

#include <memory>
#include <string>

#include "desktop/WindowPlacement.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace tev::desktop {

class Window {
 public:
  // Null with `error` set when there is no display or SDL cannot open a window. The window
  // takes the placement kept in `placementFile` when there is a usable one.
  // Whether a display server is named (DISPLAY, WAYLAND_DISPLAY), so a window may open.
  static bool HasDisplayServer();
  static std::unique_ptr<Window> Open(const std::string& title, const std::string& placementFile,
                                      std::string* error);
  ~Window();

  Renderer& GetRenderer() { return *renderer_; }
  Size GetSize() const;
  // Pixels per design unit of the window's drawable area (more than its size on high-density
  // screens): what the picture set is chosen by, so a small window on a large screen does
  // not hold the finer pictures.
  float GetPixelsPerDesignUnit() const;

  void ToggleFullScreen();
  bool IsFullScreen() const;
  // Size and frame position in a window (the last ones before full screen, while in it).
  WindowPlacement GetPlacement() const;
  // Writes the placement to the file it was opened with; a window squeezed below the
  // smallest placement kept leaves the file as it was.
  bool SavePlacement() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  std::string placementFile_;
  WindowPlacement windowed_;  // kept while in full screen
};

}  // namespace tev::desktop

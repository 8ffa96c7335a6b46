// The desktop window: portrait, as large as fits the screen, resizable; the design surface
// is stretched over it. Drawn by SDL's accelerated renderer, or by our own software one
// where there is none.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;

namespace tev::desktop {

class Window {
 public:
  // Null with `error` set when there is no display or SDL cannot open a window.
  static std::unique_ptr<Window> Open(const std::string& title, std::string* error);
  ~Window();

  Renderer& GetRenderer() { return *renderer_; }
  Size GetSize() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace tev::desktop

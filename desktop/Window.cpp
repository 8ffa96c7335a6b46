#include "desktop/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareWindowRenderer.h"

namespace tev::desktop {

namespace {

constexpr float kDesignAspect = 720.0f / 1280.0f;

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string* error) {
  // Without a display server SDL's probing only prints noise; say it plainly instead.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
    *error = "no display";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::string(driver) == "dummy" || std::string(driver) == "offscreen" ||
      SDL_GetNumVideoDisplays() < 1) {
    *error = "no display";
    return nullptr;
  }
  // The tallest portrait window that fits the usable screen.
  SDL_Rect usable{0, 0, 720, 1280};
  SDL_GetDisplayUsableBounds(0, &usable);
  const int height = std::max(320, int(float(usable.h) * 0.92f));
  const int width = int(float(height) * kDesignAspect);

  std::unique_ptr<Window> window(new Window());
  window->window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  window->renderer_ = SdlRenderer::CreateForWindow(window->window_);
  if (window->renderer_ == nullptr) {
    window->renderer_ = SoftwareWindowRenderer::Create(window->window_);
  }
  if (window->renderer_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  return window;
}

Window::~Window() {
  renderer_.reset();  // before the window it draws into
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

Size Window::GetSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

}  // namespace tev::desktop

/*
 * Opens the program's window where it was last left, gives it a renderer, and reports where to
 * open it next time. `windowed_` holds the rectangle to come back to: opening fills it, going full
 * screen refreshes it, and both leaving full screen and saving while in it read it. Stored
 * positions are those of the window's frame, so they are converted wherever SDL speaks of the
 * inside.
 */
#include "desktop/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/base/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareWindowRenderer.h"

namespace tev::desktop {

namespace {

constexpr float kDesignAspect = 720.0f / 1280.0f;

// desktop/packaging/tevalon.svg, the desktop entry's icon.
constexpr unsigned char kIconSvg[] = {
#include "WindowIcon.inc"
};
constexpr int kIconPixels = 128;

void SetIcon(SDL_Window* window) {
  SDL_RWops* source = SDL_RWFromConstMem(kIconSvg, int(sizeof kIconSvg));
  SDL_Surface* icon = IMG_LoadSizedSVG_RW(source, kIconPixels, kIconPixels);
  // The drawn surface no longer needs the stream, so it is closed before the result is tested and
  // both paths release it.
  SDL_RWclose(source);
  if (icon == nullptr) {
    Log("tevalon: the window icon cannot be drawn: %s", IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

std::vector<DisplayArea> UsableDisplays() {
  std::vector<DisplayArea> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // A display whose bounds cannot be read is skipped, so the list can come back empty.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
      displays.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return displays;
}

// The tallest portrait window that fits the first display, centred on it.
WindowPlacement DefaultPlacement(const std::vector<DisplayArea>& displays) {
  const DisplayArea usable = displays.empty() ? DisplayArea{0, 0, 720, 1280} : displays.front();
  WindowPlacement p;
  // A usable area of 1920 x 1040 at the origin gives height 956 and width 537, placed at 691, 42.
  // The floor of 320 takes over for usable heights below 348.
  p.height = std::max(320, int(float(usable.height) * 0.92f));
  p.width = int(float(p.height) * kDesignAspect);
  p.x = usable.x + (usable.width - p.width) / 2;
  p.y = usable.y + (usable.height - p.height) / 2;
  return p;
}

}  // namespace

bool Window::HasDisplayServer() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

std::unique_ptr<Window> Window::Open(const std::string& title, const std::string& placementFile,
                                     std::string* error) {
  // Without a display server SDL's probing only prints noise; say it plainly instead.
  if (!HasDisplayServer()) {
    *error = "no display";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  // These drivers start without error but show nothing, so they count as having no display.
  if (driver == nullptr || std::string(driver) == "dummy" || std::string(driver) == "offscreen" ||
      SDL_GetNumVideoDisplays() < 1) {
    *error = "no display";
    return nullptr;
  }
  const std::vector<DisplayArea> displays = UsableDisplays();
  // The default stands in when no placement loads, and either one is fitted to the displays
  // present now.
  const WindowPlacement place = FitToDisplays(
      LoadWindowPlacement(placementFile).value_or(DefaultPlacement(displays)), displays);

  // Owned from here on, so a failed return below also destroys whatever was already made.
  std::unique_ptr<Window> window(new Window());
  window->placementFile_ = placementFile;
  window->windowed_ = place;
  window->window_ = SDL_CreateWindow(title.c_str(), place.x, place.y, place.width, place.height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window->window_ == nullptr) {
    *error = SDL_GetError();
    return nullptr;
  }
  SetIcon(window->window_);
  if (place.fullScreen) SDL_SetWindowFullscreen(window->window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  window->renderer_ = SdlRenderer::CreateForWindow(window->window_);
  // The software renderer is the fallback for the same window; opening fails only when neither can
  // be made.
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

float Window::GetPixelsPerDesignUnit() const {
  int drawableW = 0, drawableH = 0;
  // Pixels, not window units: on a high-density display the drawable area is larger than the size
  // GetSize gives.
  SDL_GetWindowSizeInPixels(window_, &drawableW, &drawableH);
  return Director::GetInstance()->FitTo({float(drawableW), float(drawableH)}).PixelsPerDesignUnit();
}

bool Window::IsFullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::ToggleFullScreen() {
  if (IsFullScreen()) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    // Moving takes the inside's position, where opening took the frame's.
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    // With a saved position of 100, 50 and a frame 2 wide at the left and 30 at the top, the
    // inside goes to 102, 80, and GetPlacement later turns that back into 100, 50.
    SDL_SetWindowPosition(window_, windowed_.x + left, windowed_.y + top);
  } else {
    // Must come before the switch, while SDL still reports the windowed position and size.
    windowed_ = GetPlacement();
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

WindowPlacement Window::GetPlacement() const {
  // In full screen this remembered rectangle is returned with the flag set, so the next start
  // opens full screen and can still go back to the old window size.
  WindowPlacement p = windowed_;
  p.fullScreen = IsFullScreen();
  if (!p.fullScreen) {
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    // SDL tells where the inside of the window is, and opens a window with its frame at the
    // position asked for: keeping the inside's would move the window down and right by its
    // frame at every start.
    int top = 0, left = 0;
    // Without border sizes the position stays as read, matching the zero offsets ToggleFullScreen
    // then uses.
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
      p.x -= left;
      p.y -= top;
    }
  }
  return p;
}

bool Window::SavePlacement() const {
  const WindowPlacement p = GetPlacement();
  // Squeezed to nothing is no place to come back to: the last good one stays.
  if (p.width < kMinWindowSide || p.height < kMinWindowSide) return true;
  return SaveWindowPlacement(placementFile_, p);
}

}  // namespace tev::desktop

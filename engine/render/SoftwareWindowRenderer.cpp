/*
 * Shows offscreen frames in a window: BeginFrame fits frame_ to the window's surface, draws go
 * straight to frame_, and EndFrame converts the pixels to the surface's format and updates the
 * window. The surface is asked for again each time, since SDL makes a resized window's old one
 * invalid. EndFrame places the picture by the fit_ that BeginFrame measured.
 */
#include "engine/render/SoftwareWindowRenderer.h"

#include <SDL.h>

#include "engine/base/Director.h"
#include "engine/base/FrameCosts.h"
#include "engine/platform/Log.h"

namespace tev {

std::unique_ptr<SoftwareWindowRenderer> SoftwareWindowRenderer::Create(SDL_Window* window) {
  std::unique_ptr<SoftwareWindowRenderer> renderer(new SoftwareWindowRenderer(window));
  // Makes the first frame_, so a renderer that is handed out has one to draw on.
  if (!renderer->FitWindow()) return nullptr;
  return renderer;
}

// A frame as big as the design area on the window's surface; a resized window gets a new one.
bool SoftwareWindowRenderer::FitWindow() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    Log("SoftwareWindowRenderer: the window has no surface: %s", SDL_GetError());
    return false;
  }
  fit_ = Director::GetInstance()->FitTo({float(surface->w), float(surface->h)});
  const int wide = int(fit_.width), high = int(fit_.height);
  // The pixel buffer is kept from frame to frame and made anew only when its size or the design
  // size changes.
  if (frame_ == nullptr || frame_->GetPixelsWide() != wide || frame_->GetPixelsHigh() != high ||
      frame_->GetDesignSize() != fit_.design) {
    frame_ = SoftwareRenderer::Create(wide, high, fit_.design);
  }
  return frame_ != nullptr;
}

void SoftwareWindowRenderer::BeginFrame(Color4B clearColor) {
  clearColor_ = clearColor;
  FitWindow();
  frame_->BeginFrame(clearColor);
}

void SoftwareWindowRenderer::EndFrame() {
  frame_->EndFrame();
  CostTimer presenting(FrameCosts::Current().presentSeconds);
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  const SDL_Rect area{int(fit_.left), int(fit_.top), frame_->GetPixelsWide(),
                      frame_->GetPixelsHigh()};
  if (surface == nullptr || area.x < 0 || area.y < 0 || area.x + area.w > surface->w ||
      area.y + area.h > surface->h) {
    return;  // resized mid-frame: the next frame fits again
  }
  if (area.w != surface->w || area.h != surface->h) {
    // The whole surface is filled before the copy, which then covers the middle and leaves the
    // borders.
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGB(surface->format, clearColor_.r, clearColor_.g, clearColor_.b));
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // Address of the area's top left pixel, in bytes; rows are one pitch apart.
  auto* target = static_cast<Uint8*>(surface->pixels) + area.y * surface->pitch +
                 area.x * surface->format->BytesPerPixel;
  SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGBA32, frame_->GetPixels(), area.w * 4,
                    surface->format->format, target, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace tev

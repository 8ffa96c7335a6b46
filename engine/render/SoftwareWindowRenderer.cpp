/*
 * Each frame is drawn in memory by a SoftwareRenderer and then converted onto the SDL window
 * surface. Create fits a first frame, BeginFrame fits it again before clearing, and EndFrame
 * copies the pixels and shows them. Draw calls in between go to the same frame_, so its size stays
 * fixed from BeginFrame to EndFrame.
 */
#include "engine/render/SoftwareWindowRenderer.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace tev {

std::unique_ptr<SoftwareWindowRenderer> SoftwareWindowRenderer::Create(SDL_Window* window,
                                                                       Size designSize) {
  std::unique_ptr<SoftwareWindowRenderer> renderer(new SoftwareWindowRenderer(window, designSize));
  if (!renderer->FitWindow()) return nullptr;
  return renderer;
}

// A frame as big as the window's surface; a resized window gets a new one.
bool SoftwareWindowRenderer::FitWindow() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    Log("SoftwareWindowRenderer: the window has no surface: %s", SDL_GetError());
    return false;
  }
  if (frame_ == nullptr || frame_->GetPixelsWide() != surface->w ||
      frame_->GetPixelsHigh() != surface->h) {
    frame_ = SoftwareRenderer::Create(surface->w, surface->h, designSize_);
  }
  return frame_ != nullptr;
}

void SoftwareWindowRenderer::BeginFrame(Color4B clearColor) {
  FitWindow();
  frame_->BeginFrame(clearColor);
}

void SoftwareWindowRenderer::EndFrame() {
  frame_->EndFrame();
  // Asked for anew rather than kept from FitWindow: SDL invalidates a window's surface when the
  // window is resized.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || surface->w != frame_->GetPixelsWide() ||
      surface->h != frame_->GetPixelsHigh()) {
    return;  // resized mid-frame: the next frame fits again
  }
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  // Both strides are in bytes: the frame's rows are packed at 4 bytes a pixel, while the surface
  // may pad its rows and so brings its own pitch.
  SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_RGBA32, frame_->GetPixels(),
                    surface->w * 4, surface->format->format, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

}  // namespace tev

#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/platform/Log.h"

namespace tev {

namespace {

// Textures not drawn for this many frames give their GPU copy back; a label whose text
// changes makes a new texture each time, and the old copies must not pile up.
constexpr uint64_t kStaleFrames = 300;

Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.MinX(), b.MinX());
  const float y0 = std::max(a.MinY(), b.MinY());
  const float x1 = std::min(a.MaxX(), b.MaxX());
  const float y1 = std::min(a.MaxY(), b.MaxY());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  // Destroying the renderer frees every texture made with it.
  SDL_DestroyRenderer(renderer_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer == nullptr) {
    Log("SdlRenderer: no accelerated renderer for the window: %s", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer));
}

void SdlRenderer::BeginFrame(Color4B clearColor) {
  ++frame_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  fit_ = Director::GetInstance()->FitTo({float(w), float(h)});
  clipStack_.clear();
  blendMode_ = BlendMode::Alpha;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The borders are the clear colour too; then every draw stays inside the design area.
  SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

void SdlRenderer::EndFrame() {
  SDL_RenderPresent(renderer_);
  DropStaleUploads();
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
  auto found = uploads_.find(texture.GetId());
  if (found != uploads_.end()) {
    found->second.lastFrame = frame_;
    return found->second.texture;
  }
  SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, texture.GetSurface());
  if (uploaded == nullptr) {
    Log("SdlRenderer: cannot upload a %dx%d texture: %s", texture.GetPixelsWide(),
        texture.GetPixelsHigh(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
  uploads_.emplace(texture.GetId(), Uploaded{uploaded, frame_});
  return uploaded;
}

void SdlRenderer::DropStaleUploads() {
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    if (frame_ - it->second.lastFrame > kStaleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = uploads_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::DrawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                                const uint16_t* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  if (!clipStack_.empty() &&
      (clipStack_.back().size.width <= 0 || clipStack_.back().size.height <= 0)) {
    return;  // clipped away entirely
  }
  SDL_Texture* sdlTexture = nullptr;
  if (texture != nullptr) {
    sdlTexture = Upload(*texture);
    if (sdlTexture == nullptr) return;
  }
  const SDL_BlendMode blend =
      blendMode_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  if (sdlTexture != nullptr) SDL_SetTextureBlendMode(sdlTexture, blend);
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  vertexBuffer_.resize(size_t(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex& out = vertexBuffer_[size_t(i)];
    const Vec2 pixel = fit_.ToPixels(v.position);
    out.position = {pixel.x, pixel.y};
    out.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    out.tex_coord = {v.uv.x, v.uv.y};
  }
  indexBuffer_.assign(indices, indices + indexCount);
  SDL_RenderGeometry(renderer_, sdlTexture, vertexBuffer_.data(), vertexCount, indexBuffer_.data(),
                     indexCount);
}

void SdlRenderer::PushClipRect(const Rect& worldRect) {
  clipStack_.push_back(clipStack_.empty() ? worldRect : Intersect(clipStack_.back(), worldRect));
  ApplyClip();
}

void SdlRenderer::PopClipRect() {
  if (!clipStack_.empty()) clipStack_.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  const Rect whole(0, 0, fit_.design.width, fit_.design.height);
  const Rect r = clipStack_.empty() ? whole : Intersect(clipStack_.back(), whole);
  const Vec2 topLeft = fit_.ToPixels({r.MinX(), r.MaxY()});
  const Vec2 bottomRight = fit_.ToPixels({r.MaxX(), r.MinY()});
  const int x0 = int(std::lround(topLeft.x));
  const int x1 = int(std::lround(bottomRight.x));
  const int top = int(std::lround(topLeft.y));
  const int bottom = int(std::lround(bottomRight.y));
  const SDL_Rect pixels{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &pixels);
}

}  // namespace tev

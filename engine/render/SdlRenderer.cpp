/*
 * Draws the tree's triangles through an SDL renderer, turning world design units into output
 * pixels on the way. BeginFrame works out the fit that DrawTriangles and ApplyClip then use, so
 * draws and clip changes belong between it and EndFrame. Pictures come from the upload store as
 * SDL textures, looked up with the frame counter, and EndFrame lets that store do one step of
 * work. Clip rectangles stay in world units on a stack and become pixels when they are applied.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/FrameCosts.h"
#include "engine/platform/Log.h"

namespace tev {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), uploads_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Members are destroyed after this body, so uploads_ goes when the renderer it was given is
// already gone.
SdlRenderer::~SdlRenderer() {
  // Destroying the renderer frees every texture made with it.
  SDL_DestroyRenderer(renderer_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window) {
  // SDL's software renderer crashes on large turned or scaled pieces and on colour gradients;
  // asked for by name, it is not used.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // The hint is null when nobody set it; the comparison ignores case, so "Software" counts too.
  if (driver != nullptr && SDL_strcasecmp(driver, "software") == 0) {
    Log("SdlRenderer: SDL's software renderer asked for; drawing with our own instead");
    return nullptr;
  }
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
  // The output size is in real pixels, which on a high-density display can be more than the
  // window's size.
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  fit_ = Director::GetInstance()->FitTo({float(w), float(h)});
  clipStack_.clear();
  blendMode_ = BlendMode::Alpha;
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The borders are the clear colour too; then every draw stays inside the design area.
  SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(renderer_);
  // With the stack just emptied this clips to the design area; it needs the fit_ set above.
  ApplyClip();
}

void SdlRenderer::EndFrame() {
  {
    // The block ends the timer before the upload step, so that work is not counted as presenting.
    CostTimer presenting(FrameCosts::Current().presentSeconds);
    SDL_RenderPresent(renderer_);
  }
  uploads_.Step(frame_);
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
    sdlTexture = uploads_.Get(*texture, frame_);
    // Going on with a null SDL texture would fill the shape with its plain vertex colours, so a
    // picture that cannot be had is left out.
    if (sdlTexture == nullptr) return;
  }
  const SDL_BlendMode blend =
      blendMode_ == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // SDL takes the blend mode from the texture when there is one and from the renderer otherwise,
  // and a texture keeps the mode of its last draw. Hence both are set for each draw.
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
  // SDL_RenderGeometry is given int indices here, so the 16-bit ones are widened. Both buffers are
  // members to reuse their memory from draw to draw.
  indexBuffer_.assign(indices, indices + indexCount);
  SDL_RenderGeometry(renderer_, sdlTexture, vertexBuffer_.data(), vertexCount, indexBuffer_.data(),
                     indexCount);
}

std::shared_ptr<Texture> SdlRenderer::CopyTextureRect(const Texture& texture, int x, int y, int w,
                                                      int h, bool grey) {
  // Uploaded first when it is not yet: decoding it here would keep a second copy.
  SDL_Texture* source = texture.HasPixels() ? nullptr : uploads_.Get(texture, frame_);
  // Pictures with their own pixels and pieces reaching outside go to the base class: with a width
  // of 100, x = 90 and w = 20 end at 110.
  if (source == nullptr || x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > texture.GetPixelsWide() ||
      y + h > texture.GetPixelsHigh()) {
    return Renderer::CopyTextureRect(texture, x, y, w, h, grey);
  }
  // Drawn 1:1 into a target of the piece's size without blending, then read back.
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  bool read = false;
  if (target != nullptr && copy != nullptr) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) == 0) {
      // A new target's contents are undefined; without blending the texels replace them, alpha
      // included.
      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
      const SDL_Rect piece{x, y, w, h};
      read = SDL_RenderCopy(renderer_, source, &piece, nullptr) == 0 &&
             SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels,
                                  copy->pitch) == 0;
      SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
      // Later draws must land where they did before the copy.
      SDL_SetRenderTarget(renderer_, previous);
    }
  }
  if (target != nullptr) SDL_DestroyTexture(target);
  // Also reached when the target or the surface could not be made; SDL_FreeSurface accepts null.
  if (!read) {
    SDL_FreeSurface(copy);
    return Renderer::CopyTextureRect(texture, x, y, w, h, grey);
  }
  if (grey) Texture::MakeGrey(copy);
  auto result = Texture::FromSurface(copy);
  // The piece keeps its source's pixels per design unit: 200 pixels at scale 2 still cover 100
  // units.
  if (result != nullptr) result->SetScale(texture.GetScale());
  return result;
}

void SdlRenderer::PushClipRect(const Rect& worldRect) {
  // Each entry already includes those below it, so the top alone is the clip and a pop brings back
  // the outer one: 0..100, then 50..200, gives 50..100.
  clipStack_.push_back(clipStack_.empty() ? worldRect : clipStack_.back().Intersection(worldRect));
  ApplyClip();
}

void SdlRenderer::PopClipRect() {
  if (!clipStack_.empty()) clipStack_.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  const Rect whole(0, 0, fit_.design.width, fit_.design.height);
  const Rect r = clipStack_.empty() ? whole : clipStack_.back().Intersection(whole);
  // World y grows upwards and pixel y downwards, so the top edge comes from MaxY.
  const Vec2 topLeft = fit_.ToPixels({r.MinX(), r.MaxY()});
  const Vec2 bottomRight = fit_.ToPixels({r.MaxX(), r.MinY()});
  // Edges are rounded, not sizes, so clips sharing an edge meet on the same pixel: 10.4 to 20.6
  // becomes 10 to 21, 11 wide.
  const int x0 = int(std::lround(topLeft.x));
  const int x1 = int(std::lround(bottomRight.x));
  const int top = int(std::lround(topLeft.y));
  const int bottom = int(std::lround(bottomRight.y));
  const SDL_Rect pixels{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &pixels);
}

}  // namespace tev

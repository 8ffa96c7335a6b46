/*
 * Moves pictures' pixels into SDL textures by two routes: Get uploads a whole picture when it is
 * drawn, while Prepare registers it and Step carries it along a few bands per call. A prepared
 * picture without pixels waits in order_, is decoded, passes through TakePixels and UploadBands,
 * and ends in Finish, which files it under uploaded_ or failed_ and starts the next decode. The
 * caller of Finish then erases the pending entry. Frame numbers must come from one rising count,
 * since a copy's age is an unsigned difference.
 */
#include "engine/render/TextureUploads.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/base/FrameCosts.h"
#include "engine/platform/Log.h"

namespace tev {

namespace {

// Copies not drawn for this many frames (3 s) are given back: a scene left behind lets its
// sheets go, and a label whose text changes, a new texture each time, leaves no pile.
constexpr uint64_t kStaleFrames = 180;
// What counts as drawn lately (1 s).
constexpr uint64_t kLatelyFrames = 60;
// What prepared uploads may take of a frame, and the rows sent at a time (about 1 MiB).
constexpr double kUploadSecondsPerFrame = 0.003;
constexpr int kBandBytes = 1 << 20;

uint64_t CounterAfter(double seconds) {
  return SDL_GetPerformanceCounter() + uint64_t(seconds * double(SDL_GetPerformanceFrequency()));
}

}  // namespace

// A worker still decoding is waited for, since its surface is reachable only through the future
// and would leak. Pixels borrowed from a picture are left to it.
TextureUploads::~TextureUploads() {
  for (auto& [id, pending] : pending_) {
    if (pending.decoding.valid()) pending.pixels = pending.decoding.get();
    if (pending.ownsPixels) SDL_FreeSurface(pending.pixels);
  }
}

SDL_Texture* TextureUploads::MakeCopy(const Texture& texture, int wide, int high) {
  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, wide, high);
  if (copy == nullptr) {
    Log("SdlRenderer: cannot upload a %dx%d texture: %s", texture.GetPixelsWide(),
        texture.GetPixelsHigh(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
  return copy;
}

SDL_Texture* TextureUploads::Get(const Texture& texture, uint64_t frame) {
  const uint64_t id = texture.GetId();
  if (auto found = uploaded_.find(id); found != uploaded_.end()) {
    found->second.lastFrame = frame;
    return found->second.texture;
  }
  if (auto pending = pending_.find(id); pending != pending_.end()) {
    // Drawn before it was ready: the rest now.
    TakePixels(id, pending->second, true);
    // This deadline is never reached, so all remaining rows go up in one call.
    UploadBands(pending->second, std::numeric_limits<uint64_t>::max());
    Finish(id, pending->second, frame);
    pending_.erase(pending);
  }
  if (uploaded_.count(id) == 0) {
    SDL_Surface* pixels = texture.GetSurface();
    SDL_Texture* copy = pixels != nullptr ? MakeCopy(texture, pixels->w, pixels->h) : nullptr;
    if (copy != nullptr) {
      FrameCosts& costs = FrameCosts::Current();
      CostTimer uploading(costs.uploadSeconds);
      costs.uploadBytes += int64_t(pixels->h) * pixels->pitch;
      costs.Note(texture.GetSourcePath().empty()
                     ? "made-" + std::to_string(pixels->w) + "x" + std::to_string(pixels->h)
                     : texture.GetSourcePath());
      SDL_UpdateTexture(copy, nullptr, pixels->pixels, pixels->pitch);
    }
    texture.ReleasePixels();
    if (copy == nullptr) return nullptr;
    uploaded_.emplace(id, Uploaded{copy, frame, texture.weak_from_this()});
  }
  return uploaded_.at(id).texture;
}

// True can also mean there is nothing to wait for: a picture made in memory, or one that failed
// before, answers true without a copy, so a caller polling for true does not wait forever.
bool TextureUploads::Prepare(const Texture& texture, uint64_t frame) {
  const uint64_t id = texture.GetId();
  if (auto found = uploaded_.find(id); found != uploaded_.end()) {
    found->second.lastFrame = frame;
    return true;
  }
  // Pictures made in memory are small (texts, effects); their first draw uploads them.
  if (texture.GetSourcePath().empty() || failed_.count(id) != 0) return true;
  if (pending_.count(id) != 0) return false;
  Pending& pending = pending_[id];
  pending.texture = texture.shared_from_this();
  if (texture.HasPixels()) {
    pending.pixels = texture.GetSurface();
  } else {
    pending.ownsPixels = true;
    order_.push_back(id);
    StartNextDecode();
  }
  return false;
}

void TextureUploads::StartNextDecode() {
  // One at a time: a decoded sheet waiting beside another would double what is in memory.
  if (decoding_ != 0 || order_.empty()) return;
  decoding_ = order_.front();
  order_.pop_front();
  Pending& pending = pending_.at(decoding_);
  // The path is copied into the task, so the worker reads neither the picture nor this object's
  // maps.
  pending.decoding = std::async(std::launch::async, [path = pending.texture->GetSourcePath()] {
    SDL_Surface* pixels = Texture::DecodeFile(path);
    Texture::ReleaseThreadState();
    return pixels;
  });
}

// There are three states: a worker has the decode, the id still waits in order_, or neither, when
// the pixels were taken earlier or borrowed from the picture. get() empties the future, so later
// calls fall through to that last case.
bool TextureUploads::TakePixels(uint64_t id, Pending& pending, bool wait) {
  if (pending.decoding.valid()) {
    if (!wait && pending.decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return false;
    }
    // Waiting for a worker's decode is the frame's time too.
    FrameCosts& costs = FrameCosts::Current();
    CostTimer waiting(costs.decodeSeconds);
    if (wait) costs.Note(pending.texture->GetSourcePath());
    pending.pixels = pending.decoding.get();
    return true;
  }
  const auto queued = std::find(order_.begin(), order_.end(), id);
  if (queued == order_.end()) return true;
  if (!wait) return false;  // its turn has not come
  // An id left in the queue would reach StartNextDecode after its pending entry is erased, and
  // pending_.at would throw.
  order_.erase(queued);
  FrameCosts& costs = FrameCosts::Current();
  CostTimer decoding(costs.decodeSeconds);
  ++costs.decodes;
  costs.Note(pending.texture->GetSourcePath());
  pending.pixels = Texture::DecodeFile(pending.texture->GetSourcePath());
  return true;
}

// True means no work is left, not success: missing pixels, a size other than the picture's or a
// failed MakeCopy end it at once, and Finish tells the cases apart. gpu and rowsDone carry
// progress between calls.
bool TextureUploads::UploadBands(Pending& pending, uint64_t deadline) {
  SDL_Surface* pixels = pending.pixels;
  const Texture& texture = *pending.texture;
  if (pixels == nullptr || pixels->w != texture.GetPixelsWide() ||
      pixels->h != texture.GetPixelsHigh()) {
    return true;  // nothing to upload; Finish says so
  }
  FrameCosts& costs = FrameCosts::Current();
  CostTimer uploading(costs.uploadSeconds);
  costs.Note(texture.GetSourcePath());
  if (pending.gpu == nullptr) pending.gpu = MakeCopy(texture, pixels->w, pixels->h);
  if (pending.gpu == nullptr) return true;
  // A pitch of 8192 bytes gives 128 rows a band, so 2048 rows take 16 bands. A row larger than
  // kBandBytes still goes up, one at a time.
  const int band = std::max(1, kBandBytes / pixels->pitch);
  while (pending.rowsDone < pixels->h) {
    const int rows = std::min(band, pixels->h - pending.rowsDone);
    const SDL_Rect area{0, pending.rowsDone, pixels->w, rows};
    SDL_UpdateTexture(pending.gpu, &area,
                      static_cast<const uint8_t*>(pixels->pixels) +
                          size_t(pending.rowsDone) * size_t(pixels->pitch),
                      pixels->pitch);
    costs.uploadBytes += int64_t(rows) * pixels->pitch;
    pending.rowsDone += rows;
    // Checked after the band, so a call that gets this far always makes some progress.
    if (SDL_GetPerformanceCounter() >= deadline) break;
  }
  return pending.rowsDone >= pixels->h;
}

void TextureUploads::Finish(uint64_t id, Pending& pending, uint64_t frame) {
  const Texture& texture = *pending.texture;
  if (decoding_ == id) decoding_ = 0;
  // Judged before the pixels are let go, because it needs their height.
  const bool whole =
      pending.gpu != nullptr && pending.pixels != nullptr && pending.rowsDone >= pending.pixels->h;
  if (pending.ownsPixels) {
    SDL_FreeSurface(pending.pixels);
  } else {
    texture.ReleasePixels();
  }
  pending.pixels = nullptr;
  if (whole) {
    uploaded_.emplace(id, Uploaded{pending.gpu, frame, pending.texture});
  } else {
    if (pending.gpu != nullptr) SDL_DestroyTexture(pending.gpu);
    failed_.insert(id);
  }
  // If another picture holds decoding_, this does nothing and the queue waits for that one to
  // finish.
  StartNextDecode();
}

bool TextureUploads::WasDrawnLately(const Texture& texture, uint64_t frame) const {
  const auto found = uploaded_.find(texture.GetId());
  return found != uploaded_.end() && frame - found->second.lastFrame <= kLatelyFrames;
}

void TextureUploads::Step(uint64_t frame) {
  const uint64_t deadline = CounterAfter(kUploadSecondsPerFrame);
  // Finished ids are collected first, since erasing inside the loop would break its iteration.
  std::vector<uint64_t> done;
  for (auto& [id, pending] : pending_) {
    if (SDL_GetPerformanceCounter() >= deadline) break;
    if (!TakePixels(id, pending, false)) continue;
    if (UploadBands(pending, deadline)) done.push_back(id);
  }
  for (uint64_t id : done) {
    Finish(id, pending_[id], frame);
    pending_.erase(id);
  }
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    // A copy last used at frame 100 survives frame 280 and goes at 281. One whose picture was held
    // only by its pending entry goes in the same call that finished it.
    if (frame - it->second.lastFrame > kStaleFrames || it->second.picture.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = uploaded_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tev

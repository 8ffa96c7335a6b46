// The GPU copies of a window's pictures: uploaded when first drawn, or ahead of that when asked
// to prepare (the pixels decoded on a worker, then uploaded a band of rows per frame, so no
// frame carries a whole large sheet), and given back when not drawn for a while. Once a
// picture with a file is uploaded its own pixels go: the GPU copy is the one.
#pragma once

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace tev {

class TextureUploads {
 public:
  explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}
  // Frees the pixels still waiting; the GPU copies go with the renderer.
  ~TextureUploads();
  TextureUploads(const TextureUploads&) = delete;
  TextureUploads& operator=(const TextureUploads&) = delete;

  // The GPU copy for drawing `texture` in frame `frame`, made now when it is not there yet
  // (finishing a prepared one); null when it cannot be made (logged).
  SDL_Texture* Get(const Texture& texture, uint64_t frame);
  // True when `texture` is uploaded; else starts getting it ready and answers false.
  bool Prepare(const Texture& texture, uint64_t frame);
  // Whether `texture`'s copy was drawn within the last second before frame `frame`.
  bool WasDrawnLately(const Texture& texture, uint64_t frame) const;
  // After frame `frame`: uploads bands of the prepared pictures for a few milliseconds, and
  // gives back the copies not drawn for a while and those of pictures gone.
  void Step(uint64_t frame);

 private:
  struct Uploaded {
    SDL_Texture* texture;
    uint64_t lastFrame;
    std::weak_ptr<const Texture> picture;  // once it is gone, nothing draws the copy again
  };
  struct Pending {
    std::shared_ptr<const Texture> texture;
    std::future<SDL_Surface*> decoding;  // valid until the pixels are here
    SDL_Surface* pixels = nullptr;
    bool ownsPixels = false;  // decoded here, else the picture's own
    SDL_Texture* gpu = nullptr;
    int rowsDone = 0;
  };

  // Waits for the pixels (decoding them now if their turn has not come) when `wait`; false
  // while they are not decoded yet.
  bool TakePixels(uint64_t id, Pending& pending, bool wait);
  void StartNextDecode();
  // Uploads bands of rows until done or past `deadline` (a performance counter); true when
  // the whole picture is up.
  bool UploadBands(Pending& pending, uint64_t deadline);
  void Finish(uint64_t id, Pending& pending, uint64_t frame);
  SDL_Texture* MakeCopy(const Texture& texture, int wide, int high);

  SDL_Renderer* renderer_;
  std::unordered_map<uint64_t, Uploaded> uploaded_;
  std::unordered_map<uint64_t, Pending> pending_;
  std::unordered_set<uint64_t> failed_;  // prepared but not decodable: drawing says why
  std::deque<uint64_t> order_;           // prepared, waiting for their decode
  uint64_t decoding_ = 0;  // the one decoded or uploading, until it is up; ids start at 1
};

}  // namespace tev

/*
 * Writes and decodes pictures on four background threads and brings each result back to the frame
 * thread. Store, Write and Decode only build jobs and queue them; a worker takes one, does the
 * disk and decoding work without holding the lock, and posts a closure that updates the texture
 * cache and then calls done. Cache changes and the answers of queued jobs therefore stay on the
 * frame thread, in whatever order the jobs finish.
 */
#include "cross/PictureWorker.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "cross/PictureStore.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace PictureWorker {

namespace {

std::atomic<int> pending{0};

// Counts a job as pending until its answer has run or been dropped.
struct PendingMark {
  PendingMark() { ++pending; }
  ~PendingMark() { --pending; }
  PendingMark(const PendingMark&) = delete;
  PendingMark& operator=(const PendingMark&) = delete;
};

struct Job {
  std::string path;
  bool write = false;  // write `body` first; else decode the file there
  bool decode = true;  // decode what was written
  std::string body;
  std::function<void(bool written, bool decoded)> done;
  // Shared because PendingMark cannot be copied while the job and the closure that carry it may
  // be; the count falls when the last holder is destroyed.
  std::shared_ptr<PendingMark> mark;
};

// The workers live for the process; at exit they finish the jobs in hand and drop the rest.
// A few of them, since most of a job is waiting for the disk to sync.
class Worker {
 public:
  static constexpr int kThreads = 4;

  static Worker& Get() {
    static Worker worker;
    return worker;
  }

  ~Worker() {
    {
      // Set under the lock, so a worker between testing the condition and going to sleep cannot
      // miss the wake-up and leave join waiting.
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Push(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  Worker() {
    // Runs before the first thread exists, so no worker can decode ahead of it.
    tev::Texture::PrepareDecoders();
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Loop(); });
  }

  void Loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate covers spurious wake-ups and jobs pushed before this thread began to wait.
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      Run(std::move(job));
    }
    tev::Texture::ReleaseThreadState();
  }

  static std::shared_ptr<tev::Texture> DecodePicture(const std::string& path, const uint8_t* data,
                                                     size_t size) {
    std::string error;
    auto decoded = tev::DecodeOutsidePicture(data, size, &error);
    if (decoded == nullptr)
      tev::Log("PictureStore : %s not shown: %s", path.c_str(), error.c_str());
    return decoded;
  }

  static void Run(Job job) {
    bool written = false;
    std::shared_ptr<tev::Texture> decoded;
    // Each branch goes on to the post below, so a failure is still answered: a refused or failed
    // write gives (false, false), a written file that does not decode (true, false), and a plain
    // decode leaves written false even on success.
    if (!job.write) {
      if (auto bytes = tev::FileUtils::ReadBytes(job.path)) {
        decoded = DecodePicture(job.path, bytes->data(), bytes->size());
      }
    } else if (job.body.size() > PictureStore::kMaxDownloadBytes) {
      tev::Log("PictureStore : %s refused: %zu bytes", job.path.c_str(), job.body.size());
    } else if (!(written = tev::FileUtils::WriteAtomic(job.path, job.body))) {
      tev::Log("PictureStore : %s not written", job.path.c_str());
    } else if (job.decode) {
      decoded = DecodePicture(job.path, reinterpret_cast<const uint8_t*>(job.body.data()),
                              job.body.size());
    }
    tev::Director::GetInstance()->GetFrameThread().Run(
        [path = std::move(job.path), done = std::move(job.done), mark = std::move(job.mark),
         rewritten = job.write, written, decoded] {
          tev::TextureCache& cache = tev::TextureCache::GetInstance();
          // What the cache knew of the old file is stale now.
          if (rewritten) cache.RemoveImage(path);
          // Comes after RemoveImage, which would otherwise throw the new picture away.
          if (decoded != nullptr) cache.Adopt(path, decoded);
          if (done) done(written, decoded != nullptr);
        });
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

void PushWrite(const std::string& path, std::string body, bool decode,
               std::function<void(bool written, bool decoded)> done) {
  Job job;
  job.path = path;
  job.write = true;
  job.decode = decode;
  job.body = std::move(body);
  job.done = std::move(done);
  job.mark = std::make_shared<PendingMark>();
  Worker::Get().Push(std::move(job));
}

}  // namespace

void Store(const std::string& path, std::string body,
           std::function<void(bool written, bool decoded)> done) {
  PushWrite(path, std::move(body), true, std::move(done));
}

void Write(const std::string& path, std::string body, std::function<void(bool written)> done) {
  // Unlike Store, whose callback is tested before the call, this wrapper calls done directly, so
  // it must not be empty.
  PushWrite(path, std::move(body), false,
            [done = std::move(done)](bool written, bool) { done(written); });
}

void Decode(const std::vector<std::string>& paths,
            std::function<void(const std::set<std::string>& decoded)> done) {
  struct Batch {
    size_t left;
    std::set<std::string> decoded;
    std::function<void(const std::set<std::string>&)> done;
  };
  // No job would ever count an empty batch down to zero, so it is answered at once, on the
  // caller's thread.
  if (paths.empty()) {
    done({});
    return;
  }
  auto batch = std::make_shared<Batch>(Batch{paths.size(), {}, std::move(done)});
  for (const std::string& path : paths) {
    Job job;
    job.path = path;
    job.done = [batch, path](bool, bool decoded) {
      if (decoded) batch->decoded.insert(path);
      // Needs no lock, as the answers run on the frame thread. With three paths, left goes from 3
      // to 0 and the third answer calls done; a path that failed is simply absent from the set.
      if (--batch->left == 0) batch->done(batch->decoded);
    };
    job.mark = std::make_shared<PendingMark>();
    Worker::Get().Push(std::move(job));
  }
}

int PendingCount() {
  return pending.load();
}

}  // namespace PictureWorker

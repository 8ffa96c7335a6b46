// Writing and decoding downloaded pictures off the frame thread: a picture is a few hundred
// kilobytes to write and sync and a few milliseconds to decode, which the frame loop must not
// wait for. A few worker threads take the jobs; each job's answer runs on the frame thread, in
// the frame step after the job is done.
#pragma once

#include <functional>
#include <string>

namespace PictureWorker {

// Writes `body` to `path` atomically and decodes it; then, on the frame thread, the image
// cache holds the decoded picture under `path` (when it decodes) and `done` runs with
// whether the file was written. Bodies longer than the download limit are not written.
void Store(const std::string& path, std::string body, std::function<void(bool written)> done);

// Jobs stored whose answer has not run (or been dropped with the frame thread's queue) yet.
int PendingCount();

}  // namespace PictureWorker

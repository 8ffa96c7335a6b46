// Writing and decoding downloaded pictures off the frame thread: a picture is a few hundred
// kilobytes to write and sync and a few milliseconds to decode, which the frame loop must not
// wait for. A few worker threads take the jobs; each job's answer runs on the frame thread, in
// the frame step after the job is done, with the decoded picture in the image cache under its
// path.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace PictureWorker {

// Writes `body` to `path` atomically and decodes it; then `done` runs with whether the file
// was written and whether it decoded. Bodies longer than the download limit are not written.
void Store(const std::string& path, std::string body,
           std::function<void(bool written, bool decoded)> done);

// Writes `body` to `path` as Store does, without decoding it; then `done` runs with whether the
// file was written.
void Write(const std::string& path, std::string body, std::function<void(bool written)> done);

// Decodes the files at `paths`; then `done` runs once with those that decoded.
void Decode(const std::vector<std::string>& paths,
            std::function<void(const std::set<std::string>& decoded)> done);

// Jobs whose answer has not run (or been dropped with the frame thread's queue) yet.
int PendingCount();

}  // namespace PictureWorker

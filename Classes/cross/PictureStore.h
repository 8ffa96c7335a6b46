// Downloaded promotion pictures in the writable folder. A catalogue names the file a picture
// is kept in (the part of its address after the last "/"), and catalogues come from the
// network, so only a plain picture name is ever written: letters, digits, ".", "-" and "_",
// not starting with ".", at most kMaxNameLength characters, ending in the picture extension,
// and never a name the program keeps (WritableFiles). Pictures are written (whole or not at all) by
// PictureWorker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/network/HttpClient.h"

namespace PictureStore {

constexpr size_t kMaxNameLength = 128;
// Longest download taken, catalogue or picture.
constexpr size_t kMaxDownloadBytes = 4u << 20;

// A download of a catalogue or a picture, its reply refused past kMaxDownloadBytes.
tev::HttpRequest DownloadRequest(const std::string& address,
                                 tev::HttpMethod method = tev::HttpMethod::Get);

// Only a whole reply with status 200 is read; anything else is a failed download.
bool IsWholeReply(const tev::HttpResponse& reply);

// The part of `address` after its last "/" (all of it when there is none).
std::string NameOfAddress(std::string_view address);

// The rule above; `extension` includes its dot (".webp").
bool IsPictureName(std::string_view name, std::string_view extension);

// The writable folder + the name of `address`, or empty (with one log line) when the name
// is not a picture name.
std::string LocalPath(std::string_view address, std::string_view extension);

// A picture is there when its file can be opened for reading.
bool Has(const std::string& path);

// Deletes a picture that does not decode, so the next catalogue downloads it again.
void Remove(const std::string& path);

// True when the picture has been decoded (off the frame thread, by PictureWorker), so a
// sprite can be made from it at once.
bool IsDecoded(const std::string& path);

}  // namespace PictureStore

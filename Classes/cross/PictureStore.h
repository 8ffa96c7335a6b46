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
// Longest picture taken.
constexpr size_t kMaxDownloadBytes = 4u << 20;
// Longest catalogue taken. It is read on the frame thread, so its size bounds that frame's
// work (a few milliseconds here); a catalogue of the most entries read is under 64 KiB.
constexpr size_t kMaxCatalogueBytes = 256u << 10;
// Longest a download may take, so a server that trickles cannot hold a connection for ever
// (a whole 4 MiB at a slow phone's 1 Mbit/s takes about 35 s).
constexpr float kDownloadSeconds = 60.0f;

// A download of a picture, its reply refused past kMaxDownloadBytes, the transfer given up
// after kDownloadSeconds.
tev::HttpRequest DownloadRequest(const std::string& address);
// The same for a catalogue, refused past kMaxCatalogueBytes.
tev::HttpRequest CatalogueRequest(const std::string& address,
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

/*
 * Decides under what names downloaded pictures may be kept and sets the limits of the requests
 * that fetch them. An address is cut to its last part, that part is tested, and only then is it
 * joined to the writable folder, so an address from the network cannot choose a directory. A
 * refused name gives an empty path, which the presence checks treat as not there.
 */
#include "cross/PictureStore.h"

#include <algorithm>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "state/WritableFiles.h"

namespace PictureStore {

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

tev::HttpRequest DownloadRequest(const std::string& address) {
  tev::HttpRequest request;
  request.url = address;
  request.maxReplyBytes = kMaxDownloadBytes;
  request.totalTimeoutSeconds = kDownloadSeconds;
  return request;
}

tev::HttpRequest CatalogueRequest(const std::string& address, tev::HttpMethod method) {
  tev::HttpRequest request = DownloadRequest(address);
  request.method = method;
  // Replaces the picture limit DownloadRequest has set; the 60 second timeout stays.
  request.maxReplyBytes = kMaxCatalogueBytes;
  return request;
}

bool IsWholeReply(const tev::HttpResponse& reply) {
  return reply.succeeded && reply.statusCode == 200;
}

std::string NameOfAddress(std::string_view address) {
  const size_t slash = address.rfind('/');
  return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

bool IsPictureName(std::string_view name, std::string_view extension) {
  if (name.empty() || name.size() > kMaxNameLength || name.front() == '.') return false;
  if (!std::all_of(name.begin(), name.end(), IsNameCharacter)) return false;
  // The name must be longer than the extension, and the extension more than a dot. For ".webp",
  // "a.webp" passes and "a.png" fails here, while "a.webp?v=2" has already failed on its
  // characters.
  if (extension.size() < 2 || extension.front() != '.' || name.size() <= extension.size() ||
      !EndsWith(name, extension)) {
    return false;
  }
  return !WritableFiles::IsKeptName(name);
}

std::string LocalPath(std::string_view address, std::string_view extension) {
  const std::string name = NameOfAddress(address);
  if (!IsPictureName(name, extension)) {
    tev::Log("PictureStore : not a picture name, skipped: \"%s\"", tev::OutsideText(name).c_str());
    return {};
  }
  return tev::FileUtils::GetWritablePath() + name;
}

bool Has(const std::string& path) {
  return !path.empty() && tev::FileUtils::ReadText(path, 1).has_value();
}

void Remove(const std::string& path) {
  tev::FileUtils::Remove(path);
  // The cached image goes with the file; otherwise IsDecoded could still report a picture that is
  // gone.
  tev::TextureCache::GetInstance().RemoveImage(path);
}

bool IsDecoded(const std::string& path) {
  return !path.empty() && tev::TextureCache::GetInstance().Find(path) != nullptr;
}

}  // namespace PictureStore

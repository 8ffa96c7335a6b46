/*
 * Keeps one stored list of promotions for other games and takes it from a server's reply to
 * decoded pictures. setCrossKind stores the host's configuration and requests a catalogue; the
 * reply goes to setCrossJson or setCrossCDNJson, which number the accepted entries from 0 and then
 * reset count and cursor. AddEntry downloads missing pictures, and DecodePictures keeps a short
 * window of them decoded from the cursor on. List, cursor and counters live in the settings store,
 * the sets of pictures in progress in the manager. Replies come later, so they find the manager
 * through `instance` and its serial, not through a captured pointer.
 */
#include "cross/CrossManager.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bridge/TextPieces.h"
#include "cross/CatalogueJson.h"
#include "cross/CrossHost.h"
#include "cross/PictureStore.h"
#include "cross/PictureWorker.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"

#ifndef TEVALON_CROSS_SERVER_URL
// Used only when the build defines no address; SetServerAddress can replace either at run time.
#define TEVALON_CROSS_SERVER_URL "-crossServerUrl-"
#endif

namespace {

// These names are what the values are stored under: under a changed name the old value is no
// longer found and the getter returns its default.
constexpr const char* kCountryKey = "CDN_CROSS_COUNTRY";
constexpr const char* kLanguageKey = "CDN_CROSS_LANG";
constexpr const char* kAppIdKey = "CDN_CROSS_APPID";
constexpr const char* kPlayCountKey = "CDN_CROSS_PLCNT";
constexpr const char* kOnKey = "CDN_CROSS_ON";
constexpr const char* kCountKey = "CDN_CROSS_CNT";
constexpr const char* kIndexKey = "CDN_CROSS_IDX";
constexpr const char* kUrlKey = "CDN_CROSS_URL";
constexpr const char* kPackageKey = "CDN_CROSS_PACKAGE";
constexpr const char* kOsKey = "CDN_CROSS_OS";
constexpr const char* kSizeKey = "CDN_CROSS_SIZE";
constexpr const char* kImgExtKey = "CDN_CROSS_IMGEXT";
constexpr const char* kOrientationKey = "CDN_CROSS_SCREEN_ORIENTAL";
constexpr const char* kStartCountKey = "CDN_CROSS_START_CNT";
constexpr const char* kDelayCountKey = "CDN_CROSS_DELAY_CNT";
constexpr const char* kStartOnKey = "CDN_CROSS_START_ON";
constexpr const char* kSkipCountKey = "CDN_CROSS_SKIP_CNT";
constexpr const char* kAppNameKey = "CDN_CROSS_NOTION_KOAPPNAME";
// Also the orientation assumed while none is stored.
constexpr int kColOrientation = 1;

CrossManager* instance = nullptr;
// Not reset by a purge, so a new manager gets a different serial from the one before it.
unsigned nextSerial = 0;

tev::SettingsStore& Store() {
  return tev::GetSettingsStore();
}

// Belongs to the program, not to the manager, so an address set before the first getInstance or
// before a purge stays in force.
std::string& ServerAddress() {
  static std::string address = TEVALON_CROSS_SERVER_URL;
  return address;
}

// "null" or empty: the host does not know the country.
bool IsCountryKnown(const std::string& country) {
  return !country.empty() && !EqualsIgnoringCase(country, "null");
}

// Query values pass as they are when they are plain; anything else is escaped, so no value
// can add parameters or change the address.
std::string EscapeQueryValue(const std::string& value) {
  // The byte is read as unsigned because a negative char would index outside kHex. Example: '&' is
  // 0x26, so its halves 2 and 6 give "%26".
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Gives every list slot its own stored value: "CDN_CROSS_URL" with index 3 is "CDN_CROSS_URL3".
std::string EntryKey(const char* key, int index) {
  return key + std::to_string(index);
}

}  // namespace

CrossManager* CrossManager::getInstance() {
  if (instance == nullptr) {
    // `instance` is set before init() runs, so anything init() reaches that looks for the manager
    // finds this one instead of making a second.
    instance = new CrossManager();
    instance->init();
  }
  return instance;
}

void CrossManager::purgeCrossManager() {
  if (instance == nullptr) return;
  CrossManager* manager = instance;
  // Cleared before the release, so from here on late replies see no manager and return at once.
  instance = nullptr;
  manager->Release();
}

const std::string& CrossManager::GetServerAddress() {
  return ServerAddress();
}

void CrossManager::SetServerAddress(const std::string& address) {
  ServerAddress() = address;
}

CrossManager::CrossManager() : serial(++nextSerial) {}

void CrossManager::init() {
  setCrossCDNEnable(true);
  // One play is counted for each manager made, normally once per run; PassesDisplayCounters
  // compares this number with the catalogue's start count.
  setPlayCnt(getPlayCnt() + 1);
  setCountry(cross_getDeviceCountry());
  setLanguage(cross_getDeviceLanguage());
  noticeKind = true;
  Flush();
  // The list of an earlier run may still be stored, so its pictures are prepared without waiting
  // for a new catalogue.
  DecodePictures();
}

// The configuration is stored first because the reply is read with it: the size and os keys select
// fields of each entry, and the extension completes the picture addresses. A kind other than the
// two known ones stores the configuration and requests nothing.
void CrossManager::setCrossKind(const std::string& os, const std::string& imgExt,
                                const std::string& size, int kind, const std::string& ownPackage,
                                const std::string& address, int orientation) {
  setCrossOs(os);
  setCrossImgExt(imgExt);
  setCrossSize(size);
  setAID(ownPackage);
  setCrossCDNOrientation(orientation);
  Flush();
  if (kind == kCrossPush) {
    noticeKind = false;
    if (!address.empty()) RequestCatalogue(address, false);
  } else if (kind == kCrossNotice) {
    noticeKind = true;
    const std::string country = getCountry();
    // An unknown country is sent as the word "empty", so the parameter is present in every
    // request.
    const std::string request =
        GetServerAddress() + "?os=aos&id=" + EscapeQueryValue(ownPackage) +
        "&country=" + EscapeQueryValue(IsCountryKnown(country) ? country : "empty") +
        "&screen=" + OrientationText();
    // A cut address would ask for something else: such a request is not sent.
    if (request.size() > kMaxRequestLength) {
      tev::Log("CrossManager : notice request longer than %zu characters, not sent",
               kMaxRequestLength);
      return;
    }
    RequestCatalogue(request, true);
  }
}

void CrossManager::RequestCatalogue(const std::string& address, bool notice) {
  const unsigned from = serial;
  tev::HttpClient::GetInstance().Send(
      PictureStore::CatalogueRequest(address,
                                     notice ? tev::HttpMethod::Post : tev::HttpMethod::Get),
      [from, notice](const tev::HttpResponse& reply) {
        // Checking `instance` alone is not enough: after a purge and a new getInstance it is set
        // again, and only the serial tells that the reply belongs to the old manager. An
        // incomplete reply leaves the stored catalogue alone.
        if (instance == nullptr || instance->serial != from || !PictureStore::IsWholeReply(reply))
          return;
        if (notice) {
          instance->setCrossCDNJson(reply.body);
        } else {
          instance->setCrossJson(reply.body);
        }
      });
}

// Nothing is shown before play startCount; after that, one catalogue in execCount passes. With 3
// and 2, plays 1 and 2 fail. At play 3 the skip counter is primed to 2 and raised to 3, which
// passes, and setCrossJson sets it back to 0 once a list is on. The next catalogue makes it 1 and
// fails, the one after makes it 2 and passes.
bool CrossManager::PassesDisplayCounters(int startCount, int execCount) {
  setCDNCrossStartPlayCnt(startCount);
  setCDNCrossDelayPlayCnt(execCount);
  if (getPlayCnt() < startCount) return false;
  // The stored flag makes the priming happen on the first pass only; repeated each time, it would
  // let every catalogue through.
  if (!getCDNCrossStartOn()) {
    setCDNCrossStartOn(true);
    setCDNCrossSkipPlayCnt(execCount);
  }
  setCDNCrossSkipPlayCnt(getCDNCrossSkipPlayCnt() + 1);
  return getCDNCrossSkipPlayCnt() >= execCount;
}

void CrossManager::setCrossJson(const std::string& text) {
  const std::optional<Json::Value> root = CatalogueJson::Parse(text);
  if (!root) {
    tev::Log("CrossManager : the promotion catalogue is not a JSON object");
    return;
  }
  const std::string own = getAID();
  // A refusal here comes before any write, so the earlier list, count and cursor remain.
  if (CatalogueJson::ListHasPackage(CatalogueJson::Text(*root, "DENY_APPID"), own)) return;
  if (noticeKind) {
    const bool show = PassesDisplayCounters(CatalogueJson::Int(*root, "START_PLAY_COUNT", 0),
                                            CatalogueJson::Int(*root, "EXEC_PLAY_COUNT", 0));
    if (!show) {
      // The counters have changed even though nothing is shown, and they must reach the disk for
      // the next run to count on.
      Flush();
      return;
    }
  }
  const std::string country = getCountry();
  const bool countryKnown = IsCountryKnown(country);
  const std::string sizeKey = getCrossSize();
  const std::string osKey = getCrossOs();
  const Json::Value& entries = CatalogueJson::Array(*root, "PACKAGE");
  int n = 0;
  // `i` walks the catalogue while `n` numbers accepted entries, so refused ones leave no gap: if
  // entry 0 is this game itself, entries 1 and 2 are stored as 0 and 1.
  for (Json::ArrayIndex i = 0; i < entries.size() && n < kMaxEntries; ++i) {
    const Json::Value& entry = entries[i];
    const std::string address = CatalogueJson::Text(entry, sizeKey.c_str());
    const std::string package = CatalogueJson::Text(entry, osKey.c_str());
    // Keeps the game from promoting itself.
    if (EqualsIgnoringCase(package, own)) continue;
    if (!CatalogueJson::CountryAccepts(CatalogueJson::Text(entry, "ALLOW_CONTRY_CODE"),
                                       CatalogueJson::Text(entry, "DENY_CONTRY_CODE"), country,
                                       countryKnown)) {
      continue;
    }
    if (!cdnEnable || address == CatalogueJson::kEmpty || package == CatalogueJson::kEmpty) {
      continue;
    }
    // The catalogue gives the address without its extension: "x/a" with "png" becomes "x/a.png".
    const std::string picture = address + "." + getCrossImgExt();
    if (PicturePath(picture).empty()) continue;
    AddEntry(n++, picture, package);
  }
  setCrossCnt(n);
  setCrossIndex(0);
  // Starts the next waiting period, which PassesDisplayCounters counts up to the catalogue's
  // EXEC_PLAY_COUNT.
  if (getCrossOn() && noticeKind) setCDNCrossSkipPlayCnt(0);
  Flush();
  DecodePictures();
}

// Applies no country, own-package or counter rules, unlike setCrossJson; the notice request
// already tells the server the package and the country. Text that does not parse leaves the stored
// list untouched.
void CrossManager::setCrossCDNJson(const std::string& text) {
  const std::optional<Json::Value> root = CatalogueJson::Parse(text);
  if (!root) {
    tev::Log("CrossManager : the notice catalogue is not a JSON object");
    return;
  }
  const Json::Value& notices = CatalogueJson::Array(*root, "notilist");
  int n = 0;
  for (Json::ArrayIndex i = 0; i < notices.size() && n < kMaxEntries; ++i) {
    const std::string url = CatalogueJson::Text(notices[i], "url");
    const std::string id = CatalogueJson::Text(notices[i], "id");
    if (!cdnEnable || url == CatalogueJson::kEmpty || id == CatalogueJson::kEmpty) continue;
    const std::string picture = url + "." + getCrossImgExt();
    if (PicturePath(picture).empty()) continue;
    // The notice's id is stored as the package, which the popup later opens in the store.
    AddEntry(n++, picture, id);
  }
  setCrossCnt(n);
  setCrossIndex(0);
  Flush();
  DecodePictures();
}

void CrossManager::AddEntry(int n, const std::string& address, const std::string& package) {
  // The list is switched on by its entries, so a catalogue with none accepted does not turn it on.
  setCrossOn(true);
  setCrossUrl(n, address);
  setCrossPackage(n, package);
  if (!PictureStore::Has(PicturePath(address))) DownloadPicture(address);
}

void CrossManager::DownloadPicture(const std::string& address) {
  // The insert is both test and mark: a second entry with the same address finds it present and
  // starts no second download.
  if (!downloading.insert(address).second) return;
  const unsigned from = serial;
  tev::HttpClient::GetInstance().Send(
      PictureStore::DownloadRequest(address), [from, address](const tev::HttpResponse& reply) {
        if (instance == nullptr || instance->serial != from) return;
        if (!PictureStore::IsWholeReply(reply)) {
          // Without this the address would count as on its way for good, holding a place in the
          // window and blocking another attempt. The DecodePictures call gives the freed place to
          // a later entry.
          instance->downloading.erase(address);
          instance->DecodePictures();
          return;
        }
        // Written only: it is decoded when it comes within reach of the cursor.
        const std::string path = instance->PicturePath(address);
        PictureWorker::Write(path, reply.body, [from, address, path](bool written) {
          if (instance == nullptr || instance->serial != from) return;
          instance->downloading.erase(address);
          // The file is new, so an earlier decoding failure under this path no longer counts.
          if (written) instance->undecodable.erase(path);
          instance->DecodePictures();
        });
      });
}

// Duplicates are compared by path, since that is what gets decoded and cached. With cursor 1 and
// count 5, if entry 2 shares entry 1's picture and entry 3 did not decode, the result is entries 1
// and 4, given that both have files. It is empty while the list is off, which makes DecodePictures
// let go of everything held.
std::vector<CrossManager::Picture> CrossManager::PicturesAhead() const {
  std::vector<Picture> ahead;
  if (!getCrossOn()) return ahead;
  const int count = std::min(getCrossCnt(), kMaxEntries);
  for (int i = std::max(getCrossIndex(), 0); i < count && ahead.size() < kPicturesAhead; ++i) {
    Picture picture{getCrossUrl(i), {}};
    picture.path = PicturePath(picture.address);
    const bool taken = std::any_of(ahead.begin(), ahead.end(),
                                   [&](const Picture& p) { return p.path == picture.path; });
    if (picture.path.empty() || taken || undecodable.count(picture.path) != 0) continue;
    // One on its way keeps its place, so the decoding does not run past it.
    if (downloading.count(picture.address) != 0 || PictureStore::Has(picture.path)) {
      ahead.push_back(std::move(picture));
    }
  }
  return ahead;
}

void CrossManager::DecodePictures() {
  const std::vector<Picture> ahead = PicturesAhead();
  const auto isAhead = [&ahead](const std::string& path) {
    return std::any_of(ahead.begin(), ahead.end(),
                       [&](const Picture& p) { return p.path == path; });
  };
  // The popup's sprite keeps the picture it shows; the cache lets go of the ones behind.
  for (auto it = held.begin(); it != held.end();) {
    if (isAhead(*it)) {
      ++it;
    } else {
      tev::TextureCache::GetInstance().RemoveImage(*it);
      it = held.erase(it);
    }
  }
  std::vector<std::string> paths;
  for (const Picture& picture : ahead) {
    // A picture being downloaded is decoded once it is written.
    if (downloading.count(picture.address) != 0) continue;
    if (PictureStore::IsDecoded(picture.path)) {
      // A picture already in the cache is taken over too; only those in `held` are removed later.
      held.insert(picture.path);
    } else if (decoding.insert(picture.path).second) {
      paths.push_back(picture.path);
    }
  }
  if (paths.empty()) return;
  const unsigned from = serial;
  PictureWorker::Decode(paths, [from, paths](const std::set<std::string>& decoded) {
    if (instance == nullptr || instance->serial != from) return;
    // Walks the requested paths, not the decoded ones, so failures are seen as well. They go to
    // `undecodable`, and PicturesAhead then passes over them instead of asking for the same file
    // again and again.
    for (const std::string& path : paths) {
      instance->decoding.erase(path);
      if (decoded.count(path) != 0) {
        // Recorded even if the cursor has passed it, because the DecodePictures call below can
        // remove only what is in `held`.
        instance->held.insert(path);
      } else {
        instance->undecodable.insert(path);
      }
    }
    // The cursor may have moved on meanwhile, or a picture that did not decode left a place.
    instance->DecodePictures();
  });
}

// Reads the stored extension at each call, so a stored address is judged by the present
// configuration.
std::string CrossManager::PicturePath(const std::string& address) const {
  return PictureStore::LocalPath(address, "." + getCrossImgExt());
}

std::string CrossManager::OrientationText() const {
  return getCrossCDNOrientation() == kColOrientation ? "col" : "row";
}

// Switching on only sets the flag and brings back no earlier list. While it is off, both catalogue
// readers pass over every entry.
void CrossManager::setCrossCDNEnable(bool enable) {
  cdnEnable = enable;
  if (enable) return;
  setCrossOn(false);
  setCrossCnt(0);
  setCrossIndex(0);
  Flush();
}

void CrossManager::Flush() {
  Store().Flush();
}

// The stored values. Setters write into the store's open transaction; the rules above flush
// once they are done (the popup's cursor steps reach the disk with the next flush or at exit).
std::string CrossManager::getCountry() const {
  return Store().GetString(kCountryKey, "");
}
void CrossManager::setCountry(const std::string& country) {
  Store().SetString(kCountryKey, country);
}
std::string CrossManager::getLanguage() const {
  return Store().GetString(kLanguageKey, "");
}
void CrossManager::setLanguage(const std::string& language) {
  Store().SetString(kLanguageKey, language);
}
std::string CrossManager::getAID() const {
  return Store().GetString(kAppIdKey, "");
}
void CrossManager::setAID(const std::string& package) {
  Store().SetString(kAppIdKey, package);
}
int CrossManager::getPlayCnt() const {
  return Store().GetInt(kPlayCountKey, 0);
}
void CrossManager::setPlayCnt(int count) {
  Store().SetInt(kPlayCountKey, count);
}
bool CrossManager::getCrossOn() const {
  return Store().GetBool(kOnKey, false);
}
void CrossManager::setCrossOn(bool on) {
  Store().SetBool(kOnKey, on);
}
int CrossManager::getCrossCnt() const {
  return Store().GetInt(kCountKey, 0);
}
void CrossManager::setCrossCnt(int count) {
  Store().SetInt(kCountKey, count);
}
// The next entry to look at, not the one on screen: the popup moves it on as soon as it shows an
// entry.
int CrossManager::getCrossIndex() const {
  return Store().GetInt(kIndexKey, 0);
}
void CrossManager::setCrossIndex(int index) {
  Store().SetInt(kIndexKey, index);
}
// An unset slot reads as "empty", the same word the catalogue readers use for absent text.
std::string CrossManager::getCrossUrl(int index) const {
  return Store().GetString(EntryKey(kUrlKey, index), CatalogueJson::kEmpty);
}
void CrossManager::setCrossUrl(int index, const std::string& url) {
  Store().SetString(EntryKey(kUrlKey, index), url);
}
std::string CrossManager::getCrossPackage(int index) const {
  return Store().GetString(EntryKey(kPackageKey, index), CatalogueJson::kEmpty);
}
// A shorter catalogue does not erase higher slots: after 5 entries and then 2, slots 2 to 4 keep
// old values, and the stored count keeps PicturesAhead away from them.
void CrossManager::setCrossPackage(int index, const std::string& package) {
  Store().SetString(EntryKey(kPackageKey, index), package);
}
std::string CrossManager::getCrossOs() const {
  return Store().GetString(kOsKey, "");
}
void CrossManager::setCrossOs(const std::string& key) {
  Store().SetString(kOsKey, key);
}
std::string CrossManager::getCrossSize() const {
  return Store().GetString(kSizeKey, "");
}
void CrossManager::setCrossSize(const std::string& key) {
  Store().SetString(kSizeKey, key);
}
std::string CrossManager::getCrossImgExt() const {
  return Store().GetString(kImgExtKey, "");
}
void CrossManager::setCrossImgExt(const std::string& ext) {
  Store().SetString(kImgExtKey, ext);
}
int CrossManager::getCrossCDNOrientation() const {
  return Store().GetInt(kOrientationKey, kColOrientation);
}
void CrossManager::setCrossCDNOrientation(int orientation) {
  Store().SetInt(kOrientationKey, orientation);
}
int CrossManager::getCDNCrossStartPlayCnt() const {
  return Store().GetInt(kStartCountKey, 0);
}
void CrossManager::setCDNCrossStartPlayCnt(int count) {
  Store().SetInt(kStartCountKey, count);
}
int CrossManager::getCDNCrossDelayPlayCnt() const {
  return Store().GetInt(kDelayCountKey, 0);
}
void CrossManager::setCDNCrossDelayPlayCnt(int count) {
  Store().SetInt(kDelayCountKey, count);
}
bool CrossManager::getCDNCrossStartOn() const {
  return Store().GetBool(kStartOnKey, false);
}
void CrossManager::setCDNCrossStartOn(bool on) {
  Store().SetBool(kStartOnKey, on);
}
int CrossManager::getCDNCrossSkipPlayCnt() const {
  return Store().GetInt(kSkipCountKey, 0);
}
void CrossManager::setCDNCrossSkipPlayCnt(int count) {
  Store().SetInt(kSkipCountKey, count);
}
std::string CrossManager::getNotiOnKoreanAppname() const {
  return Store().GetString(kAppNameKey, "");
}
// Flushes by itself, unlike the plain setters above, so a caller needs no further step.
void CrossManager::setNotiOnKoreanAppname(const std::string& name) {
  Store().SetString(kAppNameKey, name);
  Flush();
}

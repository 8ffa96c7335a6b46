/*
 * Fetches a JSON catalogue, filters its games for this device and brings their pictures into local
 * files, ending in a ready flag. connect_cdn resets the state and sends the request; setMoreJson
 * fills the lists and starts downloads; stored pictures come back through OnPicture, which starts
 * the install check once their group is complete. The counters m_iconDone and m_etcDone drive that
 * path, and the check goes on only when both groups are in. Answers arrive later, so each callback
 * compares its captured serial with the live manager's before touching state.
 */
#include "cross/MoreManager.h"

#include "bridge/TextPieces.h"
#include "cross/CatalogueJson.h"
#include "cross/PictureStore.h"
#include "cross/PictureWorker.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

MoreManager* instance = nullptr;
// Shared by all managers made in this process, so one created after a purge gets a number no
// earlier request captured.
unsigned nextSerial = 0;

// The catalogue keys of the page pictures, in their fixed order; the background has one per
// layout.
constexpr const char* kEtcKeys[MORE_ETC_COUNT] = {"BG_IMG_URL_ROW",   "GOTIT_IMG_URL",
                                                  "ICONBACK_IMG_URL", "MORE_IMG_URL",
                                                  "START_IMG_URL",    "X_IMG_URL"};
constexpr const char* kColBackgroundKey = "BG_IMG_URL_COL";

// The keys a game entry carries its lists and package under, by platform.
struct EntryKeys {
  const char* osKey;
  const char* allow;
  const char* deny;
};
// Indexed by QNLR_OS, so the rows must stay in that enum's order; kPictureTypes follows
// QNLR_IMGTYPE in the same way.
constexpr EntryKeys kEntryKeys[] = {
    {"AOS_PACKAGE", "AOS_ALLOW_CONTRY_CODE", "AOS_DENY_CONTRY_CODE"},
    {"iOS_APPID", "IOS_ALLOW_CONTRY_CODE", "IOS_DENY_CONTRY_CODE"},
};
constexpr const char* kPictureTypes[] = {"webp", "png"};

}  // namespace

MoreManager* MoreManager::getInstance() {
  if (instance == nullptr) instance = new MoreManager();
  return instance;
}

void MoreManager::purgeMoreManager() {
  if (instance == nullptr) return;
  MoreManager* manager = instance;
  // Cleared before Release, so a callback that looks at instance finds null, not a manager that
  // may be gone.
  instance = nullptr;
  manager->Release();
}

MoreManager::MoreManager() : serial(++nextSerial) {}

void MoreManager::SetFromHost(const std::string& osKey, const std::string& pictureType,
                              const std::string& country, const std::string& ownPackage,
                              const std::string& address, int screen, int skip) {
  // -1 marks a key that matched no row. One loop serves both tables because each has two rows, and
  // the matching index is the enum value: "iOS_APPID" gives 1, QNLR_OS_IOS.
  int os = -1;
  int type = -1;
  for (int i = 0; i < 2; ++i) {
    if (osKey == kEntryKeys[i].osKey) os = i;
    if (pictureType == kPictureTypes[i]) type = i;
  }
  if (os < 0 || type < 0 || ownPackage.empty() || address.empty()) {
    tev::Log("MoreManager : configuration refused (%s, %s)", tev::OutsideText(osKey).c_str(),
             tev::OutsideText(pictureType).c_str());
    return;
  }
  // The two flags are read differently: any nonzero screen selects the column layout, while skip
  // counts only when it is exactly 1.
  connect_cdn(static_cast<QNLR_OS>(os), static_cast<QNLR_IMGTYPE>(type),
              screen != 0 ? QNLR_SCREEN_COL : QNLR_SCREEN_ROW, ownPackage, country, address,
              skip == 1);
}

void MoreManager::connect_cdn(QNLR_OS os, QNLR_IMGTYPE type, QNLR_SCREEN screen,
                              const std::string& ownPackage, const std::string& country,
                              const std::string& address, bool skip) {
  // A new serial makes replies to the previous configuration stale, so the lists and counters
  // below can be reset while transfers are still running. m_installList is left alone, so packages
  // the host already reported still count.
  serial = ++nextSerial;
  m_ready = false;
  m_firstCheck = true;
  m_skip = skip;
  m_rate = kDefaultRate;
  m_iconDone = 0;
  m_etcDone = 0;
  m_iconList.clear();
  g_etcInfo = {};
  downloading.clear();
  m_decoded.clear();
  m_checking = false;
  m_os = os;
  m_screen = screen;
  m_imgExt = type == QNLR_IMGTYPE_WEBP ? ".webp" : ".png";
  m_appId = ownPackage;
  m_country = country;
  const unsigned from = serial;
  tev::HttpClient::GetInstance().Send(
      PictureStore::CatalogueRequest(address), [from](const tev::HttpResponse& reply) {
        if (instance == nullptr || instance->serial != from || !PictureStore::IsWholeReply(reply))
          return;
        instance->setMoreJson(reply.body);
      });
}

void MoreManager::setMoreJson(const std::string& text) {
  const std::optional<Json::Value> root = CatalogueJson::Parse(text);
  if (!root) {
    tev::Log("MoreManager : the catalogue is not a JSON object");
    return;
  }
  if (CatalogueJson::ListHasPackage(CatalogueJson::Text(*root, "DENY_APPID"), m_appId)) return;
  m_rate = static_cast<int16_t>(CatalogueJson::Int(*root, "RATE", kDefaultRate));

  for (int i = 0; i < MORE_ETC_COUNT; ++i) {
    const char* key =
        i == MORE_ETC_BACKGROUND && m_screen == QNLR_SCREEN_COL ? kColBackgroundKey : kEtcKeys[i];
    g_etcInfo[i].path = CatalogueJson::Text(*root, key);
    // All six page pictures are required: one missing key abandons the catalogue before its games
    // are read, though downloads begun for earlier keys go on.
    if (g_etcInfo[i].path == CatalogueJson::kEmpty) return;
    setEtcProc(i);
  }

  const EntryKeys& keys = kEntryKeys[m_os];
  const bool countryKnown = !m_country.empty();
  const Json::Value& entries = CatalogueJson::Array(*root, "PACKAGE");
  for (Json::ArrayIndex i = 0; i < entries.size() && m_iconList.size() < kMaxEntries; ++i) {
    const Json::Value& entry = entries[i];
    _IconInfo icon;
    icon.package = CatalogueJson::Text(entry, keys.osKey);
    const std::string picture = CatalogueJson::Text(entry, "IMG_URL");
    if (icon.package == CatalogueJson::kEmpty || picture == CatalogueJson::kEmpty) continue;
    if (EqualsIgnoringCase(icon.package, m_appId)) continue;
    if (!CatalogueJson::CountryAccepts(CatalogueJson::Text(entry, keys.allow),
                                       CatalogueJson::Text(entry, keys.deny), m_country,
                                       countryKnown)) {
      continue;
    }
    // The extension is appended to the address, so an IMG_URL ending in "/a1" becomes "/a1.webp"
    // here and a1.webp in the writable folder.
    const std::string address = picture + m_imgExt;
    const std::string local = PicturePath(address);
    if (local.empty()) continue;
    const bool present = PictureStore::Has(local);
    icon.state = present ? 1 : 0;
    icon.path = present ? local : address;
    m_iconList.push_back(std::move(icon));
  }

  // A second pass, so that the list is complete before any picture is counted or fetched:
  // m_iconDone is compared with the list's full size.
  for (const _IconInfo& icon : m_iconList) {
    if (icon.state == 1) {
      ++m_iconDone;
    } else {
      DownloadPicture(icon.path);
    }
  }
  // Covers a start where the icons are all on the device already and no icon download will report
  // back. With 11 usable icons the page does not become ready; with 15, all 15 must be present,
  // not just 12.
  if (m_iconDone == static_cast<int>(m_iconList.size()) && m_iconDone >= kIconCount) {
    package_install_check();
  }
}

void MoreManager::setEtcProc(int index) {
  _etcInfo& etc = g_etcInfo[index];
  etc.path += m_imgExt;
  const std::string local = PicturePath(etc.path);
  // A picture that may not be written keeps the page from ever being ready.
  if (local.empty()) return;
  if (PictureStore::Has(local)) {
    etc.path = local;
    etc.state = 1;
    ++m_etcDone;
  } else {
    DownloadPicture(etc.path);
  }
}

void MoreManager::DownloadPicture(const std::string& address) {
  // insert reports false for an address already on its way, so a second entry with the same
  // picture starts no transfer; OnPicture later updates both.
  if (!downloading.insert(address).second) return;
  const unsigned from = serial;
  tev::HttpClient::GetInstance().Send(
      PictureStore::DownloadRequest(address), [from, address](const tev::HttpResponse& reply) {
        if (instance == nullptr || instance->serial != from) return;
        instance->downloading.erase(address);
        if (!PictureStore::IsWholeReply(reply)) return;
        const std::string local = instance->PicturePath(address);
        PictureWorker::Store(local, reply.body, [from, address, local](bool written, bool decoded) {
          // Checked again because the configuration can change while the worker writes. A file
          // that was written but did not decode still goes on to OnPicture; the install check
          // tries it once more and removes it if it fails.
          if (instance == nullptr || instance->serial != from || !written) return;
          if (decoded) instance->m_decoded.insert(local);
          instance->OnPicture(address);
        });
      });
}

void MoreManager::OnPicture(const std::string& address) {
  const std::string local = PicturePath(address);
  bool icon = false;
  bool etc = false;
  // No break after a match: icons may share an address, and each of them has to be counted for
  // m_iconDone to reach the list's size.
  for (_IconInfo& entry : m_iconList) {
    if (entry.path != address) continue;
    entry.path = local;
    entry.state = 1;
    ++m_iconDone;
    icon = true;
  }
  for (_etcInfo& entry : g_etcInfo) {
    if (entry.path != address) continue;
    entry.path = local;
    entry.state = 1;
    ++m_etcDone;
    etc = true;
  }
  const bool iconsDone =
      m_iconDone == static_cast<int>(m_iconList.size()) && m_iconDone >= kIconCount;
  if ((icon && iconsDone) || (etc && m_etcDone == MORE_ETC_COUNT)) package_install_check();
}

// The pictures not decoded yet (those already on the device at a later start) are decoded on
// the workers first, so the frame loop never waits for them; the rules then run on the results.
void MoreManager::package_install_check() {
  const int icons = static_cast<int>(m_iconList.size());
  if (m_etcDone != MORE_ETC_COUNT || m_iconDone != icons || icons < kIconCount) return;
  // A decode batch is under way and will call FinishInstallCheck itself.
  if (m_checking) return;
  std::vector<std::string> undecoded;
  for (const _etcInfo& etc : g_etcInfo) {
    if (!etc.path.empty() && m_decoded.count(etc.path) == 0) undecoded.push_back(etc.path);
  }
  for (const _IconInfo& icon : m_iconList) {
    if (!icon.path.empty() && m_decoded.count(icon.path) == 0) undecoded.push_back(icon.path);
  }
  if (undecoded.empty()) {
    FinishInstallCheck();
    return;
  }
  m_checking = true;
  const unsigned from = serial;
  PictureWorker::Decode(undecoded, [from](const std::set<std::string>& decoded) {
    if (instance == nullptr || instance->serial != from) return;
    instance->m_checking = false;
    instance->m_decoded.insert(decoded.begin(), decoded.end());
    instance->FinishInstallCheck();
  });
}

void MoreManager::FinishInstallCheck() {
  const int icons = static_cast<int>(m_iconList.size());
  const auto decodes = [this](const std::string& path) { return m_decoded.count(path) != 0; };
  for (_etcInfo& etc : g_etcInfo) {
    if (etc.path.empty()) return;
    if (!decodes(etc.path)) {
      PictureStore::Remove(etc.path);
      etc = {};
      return;
    }
  }
  int counted = 0;
  for (_IconInfo& icon : m_iconList) {
    // state changes meaning in this loop: its "on the device" value is counted, then cleared so
    // that it can mark installed games below.
    if (icon.state == 1) ++counted;
    icon.state = 0;
    if (icon.path.empty()) return;
    if (!decodes(icon.path)) {
      PictureStore::Remove(icon.path);
      icon.path.clear();
      return;
    }
  }
  for (const _etcInfo& etc : g_etcInfo) {
    if (etc.state != 1) return;
  }
  if (counted != icons) return;
  // The host's reports are read only here, so a package passed to setPackagename after this point
  // is not marked by this check.
  for (const std::string& installed : m_installList) {
    for (_IconInfo& icon : m_iconList) {
      if (EqualsIgnoringCase(icon.package, installed)) icon.state = 1;
    }
  }
  m_ready = true;
}

void MoreManager::setPackagename(const std::string& package) {
  m_installList.push_back(package);
}

bool MoreManager::isMoreViewOk() {
  if (!m_firstCheck) return m_ready;
  m_firstCheck = false;
  if (m_skip || !m_ready) return false;
  // A rate of 10 passes for draws 1 to 10, about one time in ten; 0 never passes and 100 always
  // does.
  return tev::RandomInt(1, 100) <= m_rate;
}

void MoreManager::getIconlist(std::array<_IconInfo, kIconCount>& icons, _MoreEtcImgInfo& etc) {
  if (!m_ready) return;
  for (int i = 0; i < MORE_ETC_COUNT; ++i) etc.path[i] = g_etcInfo[i].path;
  std::vector<size_t> left(m_iconList.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = i;
  // Draws without repeats: left holds the indices not used yet. From {0, 1, 2}, pick 1 takes icon
  // 1 and leaves {0, 2}. A ready catalogue has at least twelve icons, so every slot is filled.
  for (int slot = 0; slot < kIconCount && !left.empty(); ++slot) {
    const int pick = tev::RandomInt(0, static_cast<int>(left.size()) - 1);
    icons[slot] = m_iconList[left[pick]];
    left.erase(left.begin() + pick);
  }
}

std::string MoreManager::PicturePath(const std::string& address) const {
  return PictureStore::LocalPath(address, m_imgExt);
}

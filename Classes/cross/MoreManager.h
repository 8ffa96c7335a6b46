// The catalogue of the more-games page: twelve icons of the maker's other games and six page
// pictures. The host configures it once (NativeMoreSet); the catalogue arrives as JSON over
// HTTP, is filtered for this device, and every picture is downloaded into the writable folder
// and checked before the page may be shown. The splash scene asks once per process whether
// to show the page (isMoreViewOk), and MoreScene lays the page out from getIconlist.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

enum QNLR_OS : uint8_t { QNLR_OS_AOS = 0, QNLR_OS_IOS = 1 };
enum QNLR_IMGTYPE : uint8_t { QNLR_IMGTYPE_WEBP = 0, QNLR_IMGTYPE_PNG = 1 };
enum QNLR_SCREEN : uint8_t { QNLR_SCREEN_ROW = 0, QNLR_SCREEN_COL = 1 };

// An icon of the page. While pictures load, state 1 means the picture is on the device and
// path names the local file; before that path is the remote address. Once the catalogue is
// ready, state 1 means the game is installed on the device.
struct _IconInfo {
  int state = 0;
  std::string path;
  std::string package;
};

// A page picture: state 1 when its file is present.
struct _etcInfo {
  int state = 0;
  std::string path;
};

// The page pictures, in their fixed order.
enum MoreEtcPicture {
  MORE_ETC_BACKGROUND = 0,
  MORE_ETC_GOTIT = 1,
  MORE_ETC_ICONBACK = 2,
  MORE_ETC_MORE = 3,
  MORE_ETC_START = 4,
  MORE_ETC_CLOSE = 5,
  MORE_ETC_COUNT = 6,
};

struct _MoreEtcImgInfo {
  std::array<std::string, MORE_ETC_COUNT> path;
};

class MoreManager : public tev::Ref {
 public:
  static constexpr int kIconCount = 12;
  static constexpr int kDefaultRate = 10;
  // Most games read from a catalogue; the rest of a longer one is ignored.
  static constexpr int kMaxEntries = 100;

  static MoreManager* getInstance();
  // Releases the manager; replies still in flight are dropped. The next getInstance makes a
  // fresh one.
  static void purgeMoreManager();

  // The host's configuration (the exported entry point): checks the host's values and calls
  // connect_cdn. The os key must be "AOS_PACKAGE" or "iOS_APPID", the picture type "webp" or
  // "png", and the own package and the address must be given; otherwise nothing happens.
  void SetFromHost(const std::string& osKey, const std::string& pictureType,
                   const std::string& country, const std::string& ownPackage,
                   const std::string& address, int screen, int skip);
  void connect_cdn(QNLR_OS os, QNLR_IMGTYPE type, QNLR_SCREEN screen, const std::string& ownPackage,
                   const std::string& country, const std::string& address, bool skip);
  // The catalogue text as the server sent it.
  void setMoreJson(const std::string& text);
  // A package the host reports as installed.
  void setPackagename(const std::string& package);

  // Whether the page is shown in this run: decided by the first call, then repeated.
  bool isMoreViewOk();
  // Twelve icons in random order and the six page pictures; only once the catalogue is ready.
  void getIconlist(std::array<_IconInfo, kIconCount>& icons, _MoreEtcImgInfo& etc);

  bool isReady() const { return m_ready; }
  QNLR_SCREEN getScreen() const { return m_screen; }
  int getRate() const { return m_rate; }
  const std::vector<_IconInfo>& getIcons() const { return m_iconList; }
  const std::array<_etcInfo, MORE_ETC_COUNT>& getEtcInfo() const { return g_etcInfo; }

 private:
  MoreManager();

  void setEtcProc(int index);
  void DownloadPicture(const std::string& address);
  // The picture of `address` is on the device now.
  void OnPicture(const std::string& address);
  void package_install_check();
  // Its rules, once every picture has been decoded (or failed to).
  void FinishInstallCheck();
  // The local file of a picture address; empty when its name is not a picture name.
  std::string PicturePath(const std::string& address) const;

  QNLR_OS m_os = QNLR_OS_AOS;
  QNLR_SCREEN m_screen = QNLR_SCREEN_COL;
  int16_t m_rate = kDefaultRate;
  bool m_ready = false;
  bool m_firstCheck = true;
  bool m_skip = false;
  int16_t m_iconDone = 0;
  int16_t m_etcDone = 0;
  std::string m_imgExt;
  std::string m_appId;
  std::string m_country;
  std::vector<_IconInfo> m_iconList;
  std::vector<std::string> m_installList;
  std::array<_etcInfo, MORE_ETC_COUNT> g_etcInfo;
  // Pictures on their way; entries that share a picture fetch it once.
  std::set<std::string> downloading;
  // Local pictures decoded into the image cache, and whether the check waits for more.
  std::set<std::string> m_decoded;
  bool m_checking = false;
  // Replies of an earlier configuration (or of a purged manager) are dropped by their serial.
  unsigned serial = 0;
};

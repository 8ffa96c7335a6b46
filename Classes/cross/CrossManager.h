// The catalogue of full-screen promotions for the maker's other games. The host configures it
// once (setCrossKind); the catalogue then arrives as JSON over HTTP, is filtered for this
// device (country, own application, display counters) and its pictures are downloaded into the
// writable folder. Everything that must last lives in the engine's settings store, so the
// catalogue survives restarts; the popup (CrossPopup) walks it with a stored cursor.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

class CrossManager : public tev::Ref {
 public:
  // The promotion kinds the host configures.
  enum CrossKind { kCrossPush = 0, kCrossNotice = 1 };
  // Most catalogue entries read; the rest of a longer catalogue is ignored.
  static constexpr int kMaxEntries = 100;
  // Longest notice request address.
  static constexpr size_t kMaxRequestLength = 511;

  // Made on first use (which runs init()); released by purgeCrossManager.
  static CrossManager* getInstance();
  static void purgeCrossManager();

  // The notice catalogue server; the build's value unless the program set another.
  static const std::string& GetServerAddress();
  static void SetServerAddress(const std::string& address);

  // The host's configuration: keys and extension of the entries, the kind, this application's
  // package, the push catalogue's address and the orientation (1 col, else row).
  void setCrossKind(const std::string& os, const std::string& imgExt, const std::string& size,
                    int kind, const std::string& ownPackage, const std::string& address,
                    int orientation);
  // The push catalogue and the notice catalogue, as the server sent them.
  void setCrossJson(const std::string& text);
  void setCrossCDNJson(const std::string& text);

  // The catalogue switch; off also stores catalogue off, count 0 and cursor 0.
  bool getCrossCDNEnable() const { return cdnEnable; }
  void setCrossCDNEnable(bool enable);
  // True for notice promotions, false for push promotions.
  bool isNoticeKind() const { return noticeKind; }

  std::string getCountry() const;
  void setCountry(const std::string& country);
  std::string getLanguage() const;
  void setLanguage(const std::string& language);
  std::string getAID() const;
  void setAID(const std::string& package);
  int getPlayCnt() const;
  void setPlayCnt(int count);
  bool getCrossOn() const;
  void setCrossOn(bool on);
  int getCrossCnt() const;
  void setCrossCnt(int count);
  int getCrossIndex() const;
  void setCrossIndex(int index);
  std::string getCrossUrl(int index) const;
  void setCrossUrl(int index, const std::string& url);
  std::string getCrossPackage(int index) const;
  void setCrossPackage(int index, const std::string& package);
  std::string getCrossOs() const;
  void setCrossOs(const std::string& key);
  std::string getCrossSize() const;
  void setCrossSize(const std::string& key);
  std::string getCrossImgExt() const;
  void setCrossImgExt(const std::string& ext);
  int getCrossCDNOrientation() const;
  void setCrossCDNOrientation(int orientation);
  int getCDNCrossStartPlayCnt() const;
  void setCDNCrossStartPlayCnt(int count);
  int getCDNCrossDelayPlayCnt() const;
  void setCDNCrossDelayPlayCnt(int count);
  bool getCDNCrossStartOn() const;
  void setCDNCrossStartOn(bool on);
  int getCDNCrossSkipPlayCnt() const;
  void setCDNCrossSkipPlayCnt(int count);
  std::string getNotiOnKoreanAppname() const;
  void setNotiOnKoreanAppname(const std::string& name);

  // Decoded pictures held ahead of the popup's cursor: each may be 16 MiB, and a hostile
  // catalogue names up to kMaxEntries different ones.
  static constexpr size_t kPicturesAhead = 3;

  // Decodes, on the picture workers, the pictures of the next kPicturesAhead entries from the
  // cursor, so the popup never decodes on the frame thread, and gives back those it decoded
  // earlier that are no longer ahead. Made at first use, after each catalogue, each download
  // and each turn of the popup; the splash asks for it early.
  void DecodePictures();

  // "col" or "row", from the stored orientation.
  std::string OrientationText() const;
  // The picture file of an entry's address; empty when its name is not a picture name.
  std::string PicturePath(const std::string& address) const;

 private:
  CrossManager();
  void init();

  void RequestCatalogue(const std::string& address, bool notice);
  // Stores entry n and fetches its picture unless it is there.
  void AddEntry(int n, const std::string& address, const std::string& package);
  void DownloadPicture(const std::string& address);
  struct Picture {
    std::string address;
    std::string path;
  };
  // The next kPicturesAhead distinct pictures from the cursor that are on the device or on
  // their way, passing over those that did not decode.
  std::vector<Picture> PicturesAhead() const;
  // Applies the display counters of a notice catalogue; true when it is to be shown now.
  bool PassesDisplayCounters(int startCount, int execCount);
  void Flush();

  // Pictures on their way; entries that share a picture fetch it once.
  std::set<std::string> downloading;
  // Pictures on the device being decoded.
  std::set<std::string> decoding;
  // Pictures decoded for the popup, in the image cache until they fall behind the cursor.
  std::set<std::string> held;
  // Pictures on the device that did not decode; written again, they are tried again.
  std::set<std::string> undecodable;
  bool cdnEnable = false;
  bool noticeKind = false;
  // Replies of an earlier configuration, or of a purged manager, are dropped by their serial.
  unsigned serial = 0;
};

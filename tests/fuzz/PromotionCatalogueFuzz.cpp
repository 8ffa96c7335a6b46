// A promotion or more-games catalogue as a server may send it: read the way the catalogue
// managers read it, every entry's keys of both platforms, the country lists, and the file each
// picture would be kept in. The readers do not touch the network, so no input reaches one.
#include "cross/CatalogueJson.h"
#include "cross/PictureStore.h"
#include "state/WritableFiles.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A picture's file is a plain name right inside the writable folder, never a game file.
void CheckPicture(const std::string& writable, const std::string& address, const char* extension) {
  const std::string path = PictureStore::LocalPath(address, extension);
  if (path.empty()) return;
  if (path.compare(0, writable.size(), writable) != 0) fuzz::Fail("a picture outside the folder");
  const std::string name = path.substr(writable.size());
  if (name.find('/') != std::string::npos || name.empty() || name[0] == '.') {
    fuzz::Fail("a picture name that leaves the folder");
  }
  if (WritableFiles::IsKeptName(name)) fuzz::Fail("a picture named as a file the program keeps");
}

void ReadEntries(const std::string& writable, const Json::Value& root) {
  const Json::Value& games = CatalogueJson::Array(root, "PACKAGE");
  for (Json::ArrayIndex i = 0; i < games.size(); ++i) {
    const Json::Value& game = games[i];
    for (const char* prefix : {"", "AOS_", "IOS_"}) {
      const std::string allow =
          CatalogueJson::Text(game, (std::string(prefix) + "ALLOW_CONTRY_CODE").c_str());
      const std::string deny =
          CatalogueJson::Text(game, (std::string(prefix) + "DENY_CONTRY_CODE").c_str());
      for (const char* country : {"KR", "", "de"}) {
        CatalogueJson::CountryAccepts(allow, deny, country, *country != '\0');
      }
    }
    for (const char* key : {"AOS_PACKAGE", "iOS_APPID", "IMG_URL"}) {
      CatalogueJson::ListHasPackage(CatalogueJson::Text(game, key), "com.quenlar.tevalon");
    }
    CheckPicture(writable, CatalogueJson::Text(game, "IMG_URL") + ".webp", ".webp");
  }
  const Json::Value& notices = CatalogueJson::Array(root, "notilist");
  for (Json::ArrayIndex i = 0; i < notices.size(); ++i) {
    CheckPicture(writable, CatalogueJson::Text(notices[i], "url") + ".png", ".png");
    CatalogueJson::Text(notices[i], "id");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& writable = fuzz::BeginInput();
  const std::optional<Json::Value> root = CatalogueJson::Parse(fuzz::Text(data, size));
  if (!root) return 0;
  CatalogueJson::ListHasPackage(CatalogueJson::Text(*root, "DENY_APPID"), "com.quenlar.tevalon");
  CatalogueJson::Int(*root, "RATE", 10);
  CatalogueJson::Int(*root, "START_PLAY_COUNT", 0);
  for (const char* key : {"BG_IMG_URL_ROW", "BG_IMG_URL_COL", "GOTIT_IMG_URL", "ICONBACK_IMG_URL",
                          "MORE_IMG_URL", "START_IMG_URL", "X_IMG_URL"}) {
    CheckPicture(writable, CatalogueJson::Text(*root, key) + ".webp", ".webp");
  }
  ReadEntries(writable, *root);
  return 0;
}

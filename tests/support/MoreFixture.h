// The more-games catalogue served by a server of the test's own: page pictures and icons as
// PNG files under /m/, the catalogue at /more.json; and its page.
#pragma once

#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "cross/MoreManager.h"
#include "tests/support/CrossFixture.h"

class MoreScene;
namespace tev {
class MenuItemImage;
}

struct MoreGame {
  std::string package;
  std::string allow = "all";
  std::string deny = "empty";
};

class MoreTest : public CrossTest {
 protected:
  static constexpr const char* kOwnPackage = "com.quenlar.tevalon";

  void SetUp() override;

  // The catalogue of these games (icon "i<n>"), with the six page pictures unless left out.
  Json::Value Catalogue(const std::vector<MoreGame>& games, bool pagePictures = true) const;
  // `count` games "com.game<n>" shown everywhere.
  static std::vector<MoreGame> Games(int count);
  // Serves the catalogue and every picture it names; answers 404 for anything else.
  void Serve(const Json::Value& catalogue);
  // Configures the manager as the host would and waits until every reply has arrived.
  void Load(const std::string& country = "KR", int skip = 0, int screen = 1);

  // Serves and loads twelve games and opens their page as the running scene.
  MoreScene* Open(int screen = 1);
  // The buttons showing a picture of the writable folder whose name starts with `prefix`.
  std::vector<tev::MenuItemImage*> Buttons(tev::Node* page, const std::string& prefix) const;

  static MoreManager* More() { return MoreManager::getInstance(); }

  std::map<std::string, std::string> files_;  // by path under /m/
  std::string catalogue_;
};

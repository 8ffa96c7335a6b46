/*
 * Serves a made-up catalogue and its pictures over loopback and has the manager fetch them. The
 * handlers read files_ and catalogue_ at request time, so both can be filled after the server has
 * started. The order matters: Catalogue needs the running server's port for its addresses, Serve
 * stores the text with matching pictures, and Load then points the manager at them.
 */
#include "tests/support/MoreFixture.h"

#include <json/writer.h>

#include "cross/MoreScene.h"
#include "engine/base/Director.h"
#include "engine/nodes/MenuItem.h"

namespace {

constexpr const char* kPageKeys[] = {"BG_IMG_URL_ROW", "BG_IMG_URL_COL", "GOTIT_IMG_URL",
                                     "ICONBACK_IMG_URL", "MORE_IMG_URL", "START_IMG_URL",
                                     "X_IMG_URL"};

}  // namespace

void MoreTest::SetUp() {
  CrossTest::SetUp();
  // Catalogue addresses carry no extension while the keys of files_ end in .png, so /m/i0 gets 404
  // and /m/i0.png gets the first icon.
  server_.Http().Get(R"(/m/(.+))", [this](const httplib::Request& request,
                                          httplib::Response& response) {
    const auto found = files_.find(request.matches[1]);
    if (found == files_.end()) {
      response.status = 404;
      return;
    }
    response.set_content(found->second, "image/png");
  });
  server_.Http().Get("/more.json", [this](const httplib::Request&, httplib::Response& response) {
    response.set_content(catalogue_, "application/json");
  });
  ASSERT_TRUE(server_.Start());
}

Json::Value MoreTest::Catalogue(const std::vector<MoreGame>& games, bool pagePictures) const {
  Json::Value root;
  root["RATE"] = 100;
  if (pagePictures) {
    for (const char* key : kPageKeys) root[key] = server_.Url("/m/") + key;
  }
  // With no games PACKAGE is not added at all; Serve then sees a size of 0 and stores no icons.
  for (size_t i = 0; i < games.size(); ++i) {
    Json::Value game;
    game["AOS_ALLOW_CONTRY_CODE"] = games[i].allow;
    game["AOS_DENY_CONTRY_CODE"] = games[i].deny;
    game["AOS_PACKAGE"] = games[i].package;
    game["IMG_URL"] = server_.Url("/m/i" + std::to_string(i));
    root["PACKAGE"].append(game);
  }
  return root;
}

std::vector<MoreGame> MoreTest::Games(int count) {
  std::vector<MoreGame> games;
  // Only the package is given, so allow and deny keep the defaults of MoreGame.
  for (int i = 0; i < count; ++i) games.push_back({"com.game" + std::to_string(i)});
  return games;
}

void MoreTest::Serve(const Json::Value& catalogue) {
  catalogue_ = Json::FastWriter().write(catalogue);
  // A background of half the screen (the page scales by 2), buttons and icons to go with it.
  for (const char* key : kPageKeys) {
    // True for keys that start with BG_, which are the two backgrounds.
    const bool background = std::string(key).rfind("BG_", 0) == 0;
    files_[std::string(key) + ".png"] = background ? PngBytes(360, 640) : PngBytes(60, 40);
  }
  for (Json::ArrayIndex i = 0; i < catalogue["PACKAGE"].size(); ++i) {
    files_["i" + std::to_string(i) + ".png"] = PngBytes(50, 30, 0x22aa44ff);
  }
}

void MoreTest::Load(const std::string& country, int skip, int screen) {
  More()->SetFromHost("AOS_PACKAGE", "png", country, kOwnPackage, server_.Url("/more.json"),
                      screen, skip);
  // A failed assertion leaves only this method; the caller still runs on.
  ASSERT_TRUE(StepUntilRepliesArrived());
}

MoreScene* MoreTest::Open(int screen) {
  Serve(Catalogue(Games(12)));
  Load("KR", 0, screen);
  EXPECT_TRUE(More()->isReady());
  tev::Scene* scene = MoreScene::CreateScene();
  tev::Director::GetInstance()->ReplaceScene(scene);
  Step();
  return dynamic_cast<MoreScene*>(scene->GetChildren().front());
}

std::vector<tev::MenuItemImage*> MoreTest::Buttons(tev::Node* page,
                                                   const std::string& prefix) const {
  std::vector<tev::MenuItemImage*> found;
  // The prefix has no end mark: with the twelve games of Open, "i1" finds i1, i10 and i11.
  for (tev::Node* node : FindNodes(page, [&](tev::Node* n) {
         auto* item = dynamic_cast<tev::MenuItemImage*>(n);
         return item != nullptr &&
                item->GetNormalImage()->GetSpriteFrameName().rfind(writable_ + prefix, 0) == 0;
       })) {
    found.push_back(static_cast<tev::MenuItemImage*>(node));
  }
  return found;
}

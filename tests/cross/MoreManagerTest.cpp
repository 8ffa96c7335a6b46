// The more-games catalogue over real HTTP: which games are taken for this device, when the page
// is ready and shown, the installed games, and pictures that do not decode.
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "tests/support/MoreFixture.h"

namespace {

using MoreManagerTest = MoreTest;

// Keeps the order and any duplicates of the icons, so a case can look at the last entry taken or
// sort two lists before comparing them.
std::vector<std::string> Packages(const std::vector<_IconInfo>& icons) {
  std::vector<std::string> packages;
  for (const _IconInfo& icon : icons) packages.push_back(icon.package);
  return packages;
}

// The counts lie on both sides of the limit: with 11 the page is not ready although all 11 icons
// are kept, with 12 it is, and a thirteenth game is kept too. Each round purges the manager first,
// so no state of the round before carries over.
TEST_F(MoreManagerTest, TwelveGamesWithAllPicturesMakeThePageReadyElevenNever) {
  for (int count : {11, 12, 13}) {
    SCOPED_TRACE(count);
    MoreManager::purgeMoreManager();
    Serve(Catalogue(Games(count)));
    Load();
    EXPECT_EQ(More()->isReady(), count >= 12);
    EXPECT_EQ(More()->getIcons().size(), static_cast<size_t>(count));
    for (const _IconInfo& icon : More()->getIcons()) {
      EXPECT_EQ(icon.path.rfind(writable_, 0), 0u) << "a local file: " << icon.path;
      // Once ready, state tells an installed game; before that, a picture on the device.
      EXPECT_EQ(icon.state, count >= 12 ? 0 : 1);
    }
  }
  // The second load finds every picture on the device and downloads nothing.
  const int requests = server_.RequestCount();
  // Purging drops the manager but not the files in the writable folder, and the server still
  // offers the 13 games of the last round. The one request allowed below is therefore the
  // catalogue itself.
  MoreManager::purgeMoreManager();
  Load();
  EXPECT_TRUE(More()->isReady());
  EXPECT_EQ(server_.RequestCount(), requests + 1);
}

// An entry here is a package, the countries it is allowed in and the countries it is denied in.
// The lists are matched without regard to case ("kr" stops a "KR" device), and so is this game's
// own package, given here in capitals.
TEST_F(MoreManagerTest, GamesAreChosenForTheCountryAndNeverThisGame) {
  std::vector<MoreGame> games = Games(12);
  games.push_back({"com.us", "US"});
  games.push_back({"com.allowed", "KR", "KR"});  // the allow list wins
  games.push_back({"com.denied", "empty", "kr|jp"});
  games.push_back({"COM.QUENLAR.TEVALON"});
  Serve(Catalogue(games));
  Load("KR");
  std::vector<std::string> expected = Packages(More()->getIcons());
  // The 12 games without lists plus com.allowed make 13. The catalogue's order is kept, so the
  // only one taken of the four added games comes last.
  EXPECT_EQ(expected.size(), 13u);
  EXPECT_EQ(expected.back(), "com.allowed");

  MoreManager::purgeMoreManager();
  games = Games(12);
  games.push_back({"com.listed", "KR"});
  games.push_back({"com.denying", "empty", "US"});
  Serve(Catalogue(games));
  Load("");
  EXPECT_EQ(More()->getIcons().size(), 12u) << "without a country only list-free games";
}

// Rates 0 and 100 must give the same answer whatever the random numbers are, hence eight seeds for
// each. The seed is set after the load, just before the question, so that each answer starts from
// a known random state.
TEST_F(MoreManagerTest, RateDecidesOnceWhetherThePageShows) {
  for (int rate : {0, 100}) {
    SCOPED_TRACE(rate);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
      MoreManager::purgeMoreManager();
      Json::Value catalogue = Catalogue(Games(12));
      catalogue["RATE"] = rate;
      Serve(catalogue);
      Load();
      tev::SeedRandom(seed);
      ASSERT_TRUE(More()->isReady());
      EXPECT_EQ(More()->isMoreViewOk(), rate == 100);
    }
  }
  // After the first answer the page is as ready as the catalogue.
  EXPECT_TRUE(More()->isMoreViewOk());
}

TEST_F(MoreManagerTest, SkipSuppressesThePageAndNotReadyNeverShows) {
  Serve(Catalogue(Games(12)));
  Load("KR", 1);
  EXPECT_TRUE(More()->isReady());
  EXPECT_FALSE(More()->isMoreViewOk());

  // Without a fresh manager the ready catalogue from above would still be there and hide that the
  // second one is refused.
  MoreManager::purgeMoreManager();
  Serve(Catalogue(Games(12), false));
  Load();
  EXPECT_FALSE(More()->isReady()) << "an empty page picture stops the catalogue";
  EXPECT_TRUE(More()->getIcons().empty());
  EXPECT_FALSE(More()->isMoreViewOk());
}

TEST_F(MoreManagerTest, HostValuesOutsideTheProtocolConfigureNothing) {
  Serve(Catalogue(Games(12)));
  const std::string address = server_.Url("/more.json");
  const struct {
    const char* os;
    const char* type;
    const char* package;
    std::string address;
  } refused[] = {{"ANDROID", "png", kOwnPackage, address},
                 {"AOS_PACKAGE", "gif", kOwnPackage, address},
                 {"AOS_PACKAGE", "png", "", address},
                 {"AOS_PACKAGE", "png", kOwnPackage, ""}};
  // Each row differs from an accepted call in one value. The address is a working one where it is
  // given, so a row that got through would show up as a request at the server.
  for (const auto& c : refused) {
    More()->SetFromHost(c.os, c.type, "KR", c.package, c.address, 1, 0);
  }
  // Gives a request that was started after all the time to arrive before the count is read.
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_EQ(server_.RequestCount(), 0);
  // This system name is accepted, as the changed screen shows, but the games of this catalogue
  // yield no icons for it.
  More()->SetFromHost("iOS_APPID", "png", "KR", kOwnPackage, address, 0, 0);
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_EQ(More()->getScreen(), QNLR_SCREEN_ROW);
  EXPECT_TRUE(More()->getIcons().empty()) << "iOS entries carry their ids elsewhere";
}

// The installed packages are reported before the load and matched when the page becomes ready.
// "COM.GAME3" marks com.game3 despite its capitals, and a package that is not in the catalogue
// marks nothing.
TEST_F(MoreManagerTest, InstalledGamesAreMarkedOnceReady) {
  Serve(Catalogue(Games(12)));
  More()->setPackagename("COM.GAME3");
  More()->setPackagename("com.elsewhere");
  Load();
  ASSERT_TRUE(More()->isReady());
  for (const _IconInfo& icon : More()->getIcons()) {
    EXPECT_EQ(icon.state, icon.package == "com.game3" ? 1 : 0) << icon.package;
  }
  std::array<_IconInfo, MoreManager::kIconCount> icons;
  _MoreEtcImgInfo etc;
  More()->getIconlist(icons, etc);
  // The icons may come in a different order than in the catalogue, so both lists are sorted. Equal
  // lists then mean that no game is missing or drawn twice.
  std::vector<std::string> drawn = Packages({icons.begin(), icons.end()});
  std::sort(drawn.begin(), drawn.end());
  std::vector<std::string> all = Packages(More()->getIcons());
  std::sort(all.begin(), all.end());
  EXPECT_EQ(drawn, all) << "every game once, in some order";
  EXPECT_EQ(etc.path[MORE_ETC_BACKGROUND], writable_ + "BG_IMG_URL_COL.png");
  EXPECT_EQ(etc.path[MORE_ETC_CLOSE], writable_ + "X_IMG_URL.png");
}

// A picture already on the device is not downloaded again, so a broken one left there would keep
// the page from ever becoming ready. Only the broken file goes; its neighbour i3.png stays.
TEST_F(MoreManagerTest, APictureThatDoesNotDecodeIsDeletedAndFetchedAgainNextTime) {
  Serve(Catalogue(Games(12)));
  files_["i4.png"] = "not a picture";
  Load();
  EXPECT_FALSE(More()->isReady());
  EXPECT_FALSE(HasFile("i4.png"));
  EXPECT_TRUE(HasFile("i3.png"));

  files_["i4.png"] = PngBytes(100, 100);
  MoreManager::purgeMoreManager();
  Load();
  EXPECT_TRUE(More()->isReady());
}

TEST_F(MoreManagerTest, HostileCatalogueChangesNoSavedFile) {
  Json::Value catalogue = Catalogue(Games(12));
  // Three names that could reach outside the pictures: a path that climbs out of its folder, a
  // name of 10000 characters, and a close button named like a saved file.
  catalogue["PACKAGE"][0]["IMG_URL"] = server_.Url("/m/../userInfo");
  catalogue["PACKAGE"][1]["IMG_URL"] = server_.Url("/m/") + std::string(10000, 'x');
  catalogue["X_IMG_URL"] = server_.Url("/m/UUID");
  Serve(catalogue);
  files_["UUID.png"] = PngBytes(10, 10);
  const auto before = WriteGameFiles();
  Load();
  EXPECT_FALSE(More()->isReady());
  // "../userInfo" names the harmless "userInfo.png"; the long name is skipped.
  EXPECT_EQ(More()->getIcons().size(), 11u);
  const auto after = Snapshot(outside_);
  // The first loop shows that every saved file still exists with the same bytes, the second that
  // no file was written beside the writable folder.
  for (const auto& [name, bytes] : before) {
    ASSERT_TRUE(after.count(name)) << name;
    EXPECT_EQ(after.at(name), bytes) << name;
  }
  for (const auto& [name, bytes] : after) {
    EXPECT_EQ(name.rfind("writable/", 0), 0u) << name;
  }
}

}  // namespace

// The promotion catalogue over real HTTP: the host's configuration, the push and notice
// catalogues filtered for the device, the display counters, the pictures downloaded into the
// writable folder, and catalogues a hostile server sends.
#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>

#include <filesystem>

#include "cross/CrossManager.h"
#include "cross/PictureStore.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/SettingsStore.h"
#include "tests/support/CrossFixture.h"

namespace {

// The OS and size keys are used twice: the manager is configured with them, and PushCatalogue uses
// them as the member names of each entry. If the two sides differed, no entry would have a
// readable picture or package.
constexpr const char* kOsKey = "AOS_PACKAGE";
constexpr const char* kSizeKey = "IMG_720";
constexpr const char* kOwnPackage = "com.quenlar.tevalon";

// The defaults describe an entry without country limits, which shows even when the device's
// country is unknown. The manager appends the configured extension to `picture` itself, so "a" is
// fetched as "a.png".
struct Entry {
  std::string picture;  // the address without extension
  std::string package;
  std::string allow = "all";
  std::string deny = "empty";
};

// Runs the manager against a loopback server whose handlers read the members below at the moment
// of a request. A test therefore fills `pictures_` and the catalogue text first, then configures
// the manager, then steps frames until the replies are in, and only then looks at the stored
// entries, the files and the recorded notice requests.
class CrossManagerTest : public CrossTest {
 protected:
  void SetUp() override {
    CrossTest::SetUp();
    server_.Http().Get(R"(/p/(.+))",
                       [this](const httplib::Request& request, httplib::Response& response) {
                         // The key includes the extension. A picture that no test registered is
                         // answered with 404, which is how the tests get one that cannot be
                         // downloaded.
                         const auto found = pictures_.find(request.matches[1]);
                         if (found == pictures_.end()) {
                           response.status = 404;
                           return;
                         }
                         response.set_content(found->second, "image/png");
                       });
    server_.Http().Get("/push.json", [this](const httplib::Request&, httplib::Response& response) {
      response.set_content(pushCatalogue_, "application/json");
    });
    server_.Http().Post("/notice",
                        [this](const httplib::Request& request, httplib::Response& response) {
                          // The target is kept as it was sent, query included, so a test can check
                          // the escaping; parsed parameters would already be decoded.
                          noticeTargets_.push_back(request.target);
                          response.set_content(noticeCatalogue_, "application/json");
                        });
    ASSERT_TRUE(server_.Start());
    // This address is static and outlives the manager, so TearDown puts the placeholder back to
    // keep it from reaching other tests.
    CrossManager::SetServerAddress(server_.Url("/notice"));
  }
  void TearDown() override {
    CrossManager::SetServerAddress("-crossServerUrl-");
    CrossTest::TearDown();
  }

  std::string Picture(const std::string& name) { return server_.Url("/p/" + name); }
  void Serve(const std::string& name) { pictures_[name + ".png"] = PngBytes(40, 30); }

  // `root` lets a test add members beside the entry list, such as DENY_APPID or the display
  // counters.
  static std::string PushCatalogue(const std::vector<Entry>& entries, Json::Value root = {}) {
    for (const Entry& e : entries) {
      Json::Value item;
      item["ALLOW_CONTRY_CODE"] = e.allow;
      item["DENY_CONTRY_CODE"] = e.deny;
      item[kSizeKey] = e.picture;
      item[kOsKey] = e.package;
      root["PACKAGE"].append(item);
    }
    return Json::FastWriter().write(root);
  }

  // Configures push promotions from /push.json and waits for the catalogue and its pictures.
  void LoadPush(const std::string& catalogue) {
    // The text must be in place before setCrossKind, which leads to the request for it.
    pushCatalogue_ = catalogue;
    Cross()->setCrossKind(kOsKey, "png", kSizeKey, CrossManager::kCrossPush, kOwnPackage,
                          server_.Url("/push.json"), 1);
    // A failed ASSERT leaves only this helper; the calling test still goes on to its own checks.
    ASSERT_TRUE(StepUntilRepliesArrived());
  }

  // Looks the instance up on each call, because after a purge the next call creates a new manager
  // and an older pointer no longer holds.
  static CrossManager* Cross() { return CrossManager::getInstance(); }

  std::map<std::string, std::string> pictures_;
  std::string pushCatalogue_;
  std::string noticeCatalogue_;
  std::vector<std::string> noticeTargets_;
};

TEST_F(CrossManagerTest, StartUpCountsThePlayAndTakesCountryAndLanguageFromTheHost) {
  // Must come before the first Cross() of the test: creating the manager reads the stored count
  // and adds one, so 4 becomes 5.
  store_.SetInt("CDN_CROSS_PLCNT", 4);
  CrossManager* cross = Cross();
  EXPECT_EQ(cross->getPlayCnt(), 5);
  EXPECT_EQ(cross->getCountry(), "KR");
  EXPECT_EQ(cross->getLanguage(), "ko");
  EXPECT_TRUE(cross->getCrossCDNEnable());
  EXPECT_TRUE(cross->isNoticeKind());
  // Defaults of the stored keys.
  EXPECT_FALSE(cross->getCrossOn());
  // Nothing is stored at index 3, so the getters answer with the text "empty".
  EXPECT_EQ(cross->getCrossUrl(3), "empty");
  EXPECT_EQ(cross->getCrossPackage(3), "empty");
  EXPECT_EQ(cross->getCrossCDNOrientation(), 1);
  EXPECT_EQ(cross->OrientationText(), "col");
}

TEST_F(CrossManagerTest, PushCatalogueStoresTheEntriesForThisDeviceAndFetchesTheirPictures) {
  for (const char* name : {"a", "c", "e"}) Serve(name);
  // The server has a real PNG under this name too, so a needless download would replace the text
  // and fail the last check.
  WriteFile("e.png", "already here");
  LoadPush(PushCatalogue({
      {Picture("a"), "com.game.a"},
      {Picture("b"), "com.game.b", "US|JP"},        // not shown in KR
      {Picture("own"), "COM.quenlar.TEVALON"},      // this game itself
      {Picture("c"), "com.game.c", "kr", "KR"},     // allow wins
      {"empty", "com.game.d"},                      // no picture
      {Picture("e"), "com.game.e", "empty", "US"},  // denied elsewhere only
  }));
  CrossManager* cross = Cross();
  EXPECT_FALSE(cross->isNoticeKind());
  EXPECT_TRUE(cross->getCrossOn());
  // Three of the six entries are left, renumbered without gaps: a, c and e become 0, 1 and 2.
  ASSERT_EQ(cross->getCrossCnt(), 3);
  EXPECT_EQ(cross->getCrossIndex(), 0);
  EXPECT_EQ(cross->getCrossUrl(0), Picture("a") + ".png");
  EXPECT_EQ(cross->getCrossPackage(1), "com.game.c");
  EXPECT_EQ(cross->getCrossPackage(2), "com.game.e");
  EXPECT_EQ(cross->getAID(), kOwnPackage);
  EXPECT_EQ(cross->getCrossOs(), kOsKey);
  EXPECT_EQ(cross->getCrossSize(), kSizeKey);
  EXPECT_EQ(cross->getCrossImgExt(), "png");
  EXPECT_EQ(Snapshot(writable_)["a.png"], pictures_["a.png"]);
  EXPECT_EQ(Snapshot(writable_)["c.png"], pictures_["c.png"]);
  EXPECT_EQ(Snapshot(writable_)["e.png"], "already here") << "present pictures are not fetched";
}

// A catalogue may name a hundred different pictures of 2048 x 2048, 16 MiB each decoded: only
// those of the next few entries are held decoded, whether downloaded now or found at a later
// start, and pictures that are missing or do not decode take no place among them.
TEST_F(CrossManagerTest, OnlyThePicturesAheadOfTheCursorAreHeldDecoded) {
  constexpr int kCount = 8;
  const std::string large = PngBytes(2048, 2048);
  std::vector<Entry> entries;
  for (int i = 0; i < kCount; ++i) {
    const std::string name = "big" + std::to_string(i);
    // Entry 1 gets a 404 and entry 2 arrives but does not decode. Both sit right behind the
    // cursor, where they would use up two of the three places if entries were counted instead of
    // usable pictures.
    if (i != 1) pictures_[name + ".png"] = i == 2 ? std::string("not a picture") : large;
    entries.push_back({Picture(name), "com.game." + name});
  }
  LoadPush(PushCatalogue(entries));
  CrossManager* cross = Cross();
  ASSERT_EQ(cross->getCrossCnt(), kCount);
  ASSERT_EQ(CrossManager::kPicturesAhead, 3u);
  // From cursor 0 the first picture is taken, 1 and 2 are passed over, and 3 and 4 fill the
  // remaining places.
  EXPECT_EQ(DecodedEntries(), (std::vector<int>{0, 3, 4}));
  EXPECT_TRUE(HasFile("big7.png")) << "every picture is downloaded";

  cross->setCrossIndex(4);
  // Decoding for the new cursor is requested explicitly here. Entry 4 is still ahead and stays, 0
  // and 3 are dropped, and 5 and 6 are added.
  cross->DecodePictures();
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_EQ(DecodedEntries(), (std::vector<int>{4, 5, 6})) << "those behind are given back";

  // A later start finds the pictures on the device and the cursor where it was.
  cross->setCrossIndex(5);
  CrossManager::purgeCrossManager();
  tev::TextureCache::GetInstance().RemoveAll();
  // Creating the manager is enough: the entries and the cursor come from the settings store and
  // the files from the writable folder, with no catalogue configured again. The texture cache was
  // emptied first so that no earlier picture can satisfy the check.
  Cross();
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_EQ(DecodedEntries(), (std::vector<int>{5, 6, 7}));
}

// A catalogue is read on the frame thread: past its size limit it is refused unread, so no
// frame spends long on one.
TEST_F(CrossManagerTest, ACatalogueTooLargeToReadInAFrameIsRefused) {
  Serve("a");
  const std::string catalogue = PushCatalogue({{Picture("a"), "com.game.a"}});
  // Trailing spaces keep the JSON valid while bringing the text to exactly the limit, so size
  // alone separates this load from the next, which is one byte longer.
  LoadPush(catalogue + std::string(PictureStore::kMaxCatalogueBytes - catalogue.size(), ' '));
  EXPECT_EQ(Cross()->getCrossCnt(), 1) << "at the limit";
  // Clears the count of the first load; otherwise a refused catalogue could not be told from one
  // that was read.
  Cross()->setCrossCnt(0);
  LoadPush(catalogue + std::string(PictureStore::kMaxCatalogueBytes + 1 - catalogue.size(), ' '));
  EXPECT_EQ(Cross()->getCrossCnt(), 0);
}

TEST_F(CrossManagerTest, UnknownCountryTakesOnlyEntriesWithoutLists) {
  for (const char* country : {"null", "", "NULL"}) {
    SCOPED_TRACE(country);
    SetHostCountry(country);
    // The country is read when the manager is created, so the old instance has to go after the
    // host's answer changes.
    CrossManager::purgeCrossManager();
    LoadPush(PushCatalogue({{Picture("a"), "com.a", "KR"},
                            {Picture("b"), "com.b", "all", "US"},
                            {Picture("c"), "com.c", "ALL", "empty"}}));
    // The entry for all countries but US is left out too, since an unknown country might be the
    // denied one. None of these pictures is on the server, yet the third entry is stored: an entry
    // does not depend on its download.
    ASSERT_EQ(Cross()->getCrossCnt(), 1);
    EXPECT_EQ(Cross()->getCrossPackage(0), "com.c");
  }
}

TEST_F(CrossManagerTest, ADeniedOwnApplicationShowsNothing) {
  Json::Value root;
  // This member belongs to the whole catalogue, not to one entry. The second piece matches the own
  // package without regard to case, and the otherwise acceptable entry is dropped with the rest.
  root["DENY_APPID"] = "com.x|Com.Quenlar.Tevalon";
  LoadPush(PushCatalogue({{Picture("a"), "com.a"}}, root));
  EXPECT_FALSE(Cross()->getCrossOn());
  EXPECT_EQ(Cross()->getCrossCnt(), 0);
}

TEST_F(CrossManagerTest, TheSwitchOffResetsTheCatalogueAndStopsNewEntries) {
  Serve("a");
  LoadPush(PushCatalogue({{Picture("a"), "com.a"}}));
  ASSERT_EQ(Cross()->getCrossCnt(), 1);
  // Moves the cursor off 0 so that the reset below can be seen.
  Cross()->setCrossIndex(1);
  Cross()->setCrossCDNEnable(false);
  EXPECT_FALSE(Cross()->getCrossOn());
  EXPECT_EQ(Cross()->getCrossCnt(), 0);
  EXPECT_EQ(Cross()->getCrossIndex(), 0);
  LoadPush(PushCatalogue({{Picture("a"), "com.a"}}));
  EXPECT_EQ(Cross()->getCrossCnt(), 0) << "no entry is taken while the switch is off";
}

TEST_F(CrossManagerTest, NoticeCatalogueIsAskedForWithTheDeviceAndReadFromItsList) {
  Serve("n1");
  Json::Value root;
  // Only the first item is complete. The second has no picture address and the third no package,
  // and either lack is enough to drop an item.
  for (const auto& [url, id] : std::vector<std::pair<std::string, std::string>>{
           {Picture("n1"), "com.n1"}, {"empty", "com.n2"}, {Picture("n3"), "empty"}}) {
    Json::Value item;
    item["url"] = url;
    item["id"] = id;
    root["notilist"].append(item);
  }
  noticeCatalogue_ = Json::FastWriter().write(root);
  SetHostCountry("");
  CrossManager::purgeCrossManager();
  // For notices the address argument is not used; the request goes to the one set in SetUp. The
  // final 0 selects the orientation sent as "row", and the empty host country is sent as "empty".
  Cross()->setCrossKind(kOsKey, "png", kSizeKey, CrossManager::kCrossNotice, "com.own&x=1",
                        "ignored", 0);
  ASSERT_TRUE(StepUntilRepliesArrived());
  ASSERT_EQ(noticeTargets_.size(), 1u);
  // The package is escaped, so it cannot add parameters to the request.
  EXPECT_EQ(noticeTargets_[0], "/notice?os=aos&id=com.own%26x%3D1&country=empty&screen=row");
  EXPECT_TRUE(Cross()->isNoticeKind());
  ASSERT_EQ(Cross()->getCrossCnt(), 1);
  EXPECT_EQ(Cross()->getCrossPackage(0), "com.n1");
  EXPECT_TRUE(HasFile("n1.png"));
}

TEST_F(CrossManagerTest, NoticeRequestLongerThanTheLimitIsNotSent) {
  Cross()->setCrossKind(kOsKey, "png", kSizeKey, CrossManager::kCrossNotice, std::string(600, 'p'),
                        "", 1);
  // With no request sent there is no reply to wait for, and stepping must still end successfully.
  ASSERT_TRUE(StepUntilRepliesArrived());
  EXPECT_TRUE(noticeTargets_.empty());
  EXPECT_TRUE(log_.Contains("not sent"));
}

// A push catalogue that arrives while notice promotions are configured waits for the start
// count, then shows once every EXEC_PLAY_COUNT starts.
TEST_F(CrossManagerTest, DisplayCountersSpaceOutNoticePromotions) {
  Serve("a");
  Json::Value root;
  root["START_PLAY_COUNT"] = 2;
  root["EXEC_PLAY_COUNT"] = 3;
  const std::string catalogue = PushCatalogue({{Picture("a"), "com.a"}}, root);
  std::vector<int> counts;
  // Each round stands for one start of the game: purging and creating the manager raises the play
  // count, which the store keeps between rounds.
  for (int start = 1; start <= 6; ++start) {
    CrossManager::purgeCrossManager();
    // The keys are set one by one because setCrossKind with the push kind would end the notice
    // state that this test depends on.
    Cross()->setCrossOs(kOsKey);
    Cross()->setCrossSize(kSizeKey);
    Cross()->setCrossImgExt("png");
    // Wipes what the previous round showed, so each recorded count comes from this round's
    // catalogue alone.
    store_.SetBool("CDN_CROSS_ON", false);
    store_.SetInt("CDN_CROSS_CNT", 0);
    Cross()->setCrossJson(catalogue);  // the kind is notice after start-up
    counts.push_back(Cross()->getCrossCnt());
    ASSERT_TRUE(StepUntilRepliesArrived());
  }
  // The first showing waits for start 2, and the next comes three starts later, at start 5.
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 0, 0, 1, 0}));
  EXPECT_TRUE(Cross()->getCDNCrossStartOn());
  EXPECT_EQ(Cross()->getCDNCrossStartPlayCnt(), 2);
  EXPECT_EQ(Cross()->getCDNCrossDelayPlayCnt(), 3);
}

// Whatever a server sends, the player's files stay as they were and nothing is written
// outside the writable folder.
TEST_F(CrossManagerTest, HostileCataloguesChangeNoSavedFileAndWriteNothingOutside) {
  server_.Http().Get("/big.png", [](const httplib::Request&, httplib::Response& response) {
    // One byte over the download limit, the smallest reply that has to be refused for its size.
    response.set_content(std::string(PictureStore::kMaxDownloadBytes + 1, 'x'), "image/png");
  });
  server_.Http().Get("/cut.png", [](const httplib::Request&, httplib::Response& response) {
    // Announces 100,000 bytes, sends 1,000 and then gives up, so the client sees a reply shorter
    // than its declared length.
    response.set_content_provider(100000, "image/png",
                                  [](size_t offset, size_t, httplib::DataSink& sink) {
                                    if (offset > 0) return false;  // closes mid-reply
                                    sink.write(std::string(1000, 'x').data(), 1000);
                                    return true;
                                  });
  });
  server_.Http().Get("/redirect.png", [](const httplib::Request&, httplib::Response& response) {
    response.set_redirect("file:///etc/hostname");
  });
  server_.Http().Get("/status404.png", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("no", "text/plain");
  });
  server_.Http().Get("/status500.png", [](const httplib::Request&, httplib::Response& response) {
    response.status = 500;
    response.set_content("broken", "text/plain");
  });
  const std::string base = server_.Url("/p/");
  const std::vector<std::string> names = {"../userInfo",          "userInfo.json",   "UUID",
                                          "settings.sqlite",      "mapData_G30.txt", "%2e%2e%2fx",
                                          std::string(10000, 'n')};
  std::vector<Entry> entries;
  // With the extension added, "../userInfo" asks for a file above the picture folder, while
  // "%2e%2e%2fx" tries the same in escaped form.
  for (const std::string& name : names) entries.push_back({base + name, "com.h"});
  // Pictures named after the game's files, should the configured extension allow it.
  std::vector<Entry> jsonNamed = {{base + "userInfo", "com.j"}, {base + "../hardwareInfo", "x"}};
  for (const char* bad : {"big", "cut", "redirect", "status404", "status500"}) {
    // These addresses carry no extension either; the manager's ".png" makes them match the
    // handlers above.
    entries.push_back({server_.Url(std::string("/") + bad), std::string("com.") + bad});
  }
  // Each of them a picture of its own, none of which the server has.
  std::vector<Entry> many;
  for (int i = 0; i < 1500; ++i) many.push_back({base + "many" + std::to_string(i), "com.many"});
  const struct {
    const char* name;
    std::string catalogue;
    const char* extension;
  } cases[] = {
      {"hostile names and replies", PushCatalogue(entries), "png"},
      {"game file names", PushCatalogue(jsonNamed), "json"},
      {"invalid JSON", "{\"PACKAGE\": [", "png"},
      {"deep nesting", std::string(50000, '[') + std::string(50000, ']'), "png"},
      {"deep object", "{\"PACKAGE\":" + std::string(50000, '[') + "}", "png"},
      {"wrong types", R"({"PACKAGE":{"a":1},"DENY_APPID":[1]})", "png"},
      {"elements of any type", R"({"PACKAGE":[1,"x",null,[],{"IMG_720":{}}]})", "png"},
      {"1 500 entries", PushCatalogue(many), "png"},
  };
  // Taken once, before the first catalogue, and compared after each case, so a changed file is
  // reported under the case that changed it.
  const auto before = WriteGameFiles();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pushCatalogue_ = c.catalogue;
    // The manager is not purged between cases, so each catalogue meets the state left by the one
    // before.
    Cross()->setCrossKind(kOsKey, c.extension, kSizeKey, CrossManager::kCrossPush, kOwnPackage,
                          server_.Url("/push.json"), 1);
    // A guard against a hang, not a speed check: under an emulated processor the 10 000
    // requests take twenty seconds.
    ASSERT_TRUE(StepUntilRepliesArrived(120.0));
    EXPECT_LE(Cross()->getCrossCnt(), CrossManager::kMaxEntries);
    EXPECT_EQ(Snapshot(outside_), before);
  }
}

}  // namespace

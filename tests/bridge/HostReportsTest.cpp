// What the host reports: application facts, store prices, the game service's saved game, the
// ends of rewarded videos.
#include <gtest/gtest.h>

#include <climits>

#include "bridge/TextPieces.h"
#include "bridge/entry/EntryPoints.h"
#include "engine/platform/FileUtils.h"
#include "state/FileManager.h"
#include "state/RewardedAdPopup.h"
#include "tests/support/BridgeFixture.h"

namespace {

using HostReportsTest = BridgeTest;

// A bar ends a piece, and what follows the last bar counts only if it is not empty. So "A|B|"
// gives two pieces, "|" gives one empty piece and "" gives none.
TEST(TextPiecesTest, CutAtBars) {
  const struct {
    const char* text;
    std::vector<std::string> pieces;
  } cases[] = {
      {"A|B|C", {"A", "B", "C"}}, {"A|B|", {"A", "B"}}, {"", {}},
      {"A||B", {"A", "", "B"}},   {"|", {""}},          {"solo", {"solo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CutAtBars(c.text), c.pieces) << c.text;
}

TEST_F(HostReportsTest, PricesFillSlotsInOrderAndKeepTheRest) {
  auto& slots = manager_->inappPriceList;
  // A known value in every slot shows which ones a report leaves untouched.
  slots.fill("old");
  EntryPoints::doneInappList("$1|$2|$3");
  EXPECT_EQ(slots[0], "$1");
  EXPECT_EQ(slots[2], "$3");
  EXPECT_EQ(slots[3], "old");

  EntryPoints::doneInappList("a|b|");
  EXPECT_EQ(slots[1], "b");
  EXPECT_EQ(slots[2], "$3");  // a trailing bar leaves the next slot alone

  // An empty report has no pieces, so the "a" of the report before it stays.
  EntryPoints::doneInappList("");
  EXPECT_EQ(slots[0], "a");

  EntryPoints::doneInappList("1|2|3|4|5|6|7|8|9|10");
  EXPECT_EQ(slots[7], "8");
  EXPECT_TRUE(log_.Contains("Java_com_velmorastudio_tiloria_kivo_tevalon_doneInappList"));
}

TEST_F(HostReportsTest, ApplicationFactsAreStoredWithTheirLogLines) {
  EntryPoints::doneAppName("Tevalon");
  EntryPoints::doneAppVersion("3.1.4");
  EntryPoints::doneGooPlayNation("jp");
  EntryPoints::doneCountryCode(81);
  EntryPoints::doneLangageCode(2);
  EXPECT_EQ(manager_->appName, "Tevalon");
  EXPECT_EQ(manager_->appVersion, "3.1.4");
  EXPECT_EQ(manager_->nation, "jp");
  EXPECT_EQ(manager_->countryCode, 81);
  EXPECT_EQ(manager_->languageIndex, 2);
  // The whole list is compared, so the country and language codes must add no line of their own.
  EXPECT_EQ(log_.Lines(), (std::vector<std::string>{
                              "Java_com_velmorastudio_tiloria_kivo_tevalon_doneAppName",
                              "Java_com_velmorastudio_tiloria_kivo_tevalon_doneAppVersion",
                              "Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayNation",
                          }));
  manager_->languageIndex = 0;
}

// SavedGame(5, 999) starts with {"saveCount":5,"gold":999 and goes on with fixed lists. It has no
// moveList, so a record without one must still be accepted.
std::string SavedGame(int saveCount, int gold) {
  return R"({"saveCount":)" + std::to_string(saveCount) + R"(,"gold":)" + std::to_string(gold) +
         R"(,"itemList":[1,0,4],"score":[0,3],"starList":[3,1]})";
}

TEST_F(HostReportsTest, ANewerSavedGameIsAdoptedReloadedAnnouncedAndUploaded) {
  // The player's count of 4 is below the 5 of the saved game, which makes the latter the newer
  // one.
  manager_->GetUser()->saveCount = 4;
  const RecordingListener listener;
  const std::string newer = SavedGame(5, 999);
  EntryPoints::doneGooPlaySavedgameLoad(newer);
  // The file must hold the host's text byte for byte, not a record written out again from memory.
  EXPECT_EQ(ReadFile("userInfo.json"), newer);
  EXPECT_EQ(manager_->GetGold(), 999);
  // The host sent no lettered message here; the bridge itself tells the listeners with 'r' that
  // the record was reloaded.
  EXPECT_EQ(listener.Heard(), "r");
  const auto messages = SentMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].substr(0, 3), "42 ");
  EXPECT_NE(messages[0].find("\"gold\":999"), std::string::npos);
}

TEST_F(HostReportsTest, SavedGamesThatAreNotNewerOrNotWholeChangeNothing) {
  manager_->GetUser()->saveCount = 5;
  const int gold = manager_->GetGold();
  const RecordingListener listener;
  // An equal count is not newer, so 5 against 5 is refused like 4. The cut-off text has the
  // highest count, 99, and must still be refused because its closing brace is missing.
  for (const std::string& text : {SavedGame(5, 1), SavedGame(4, 1), std::string(),
                                  std::string("{\"saveCount\":99"), std::string("not json")}) {
    EntryPoints::doneGooPlaySavedgameLoad(text);
  }
  EXPECT_FALSE(FileExists("userInfo.json"));
  EXPECT_EQ(manager_->GetGold(), gold);
  EXPECT_EQ(listener.Heard(), "");
  EXPECT_TRUE(host_.Calls().empty());
}

// Found by fuzzing: a saved game of exactly the read limit was adopted, the next save wrote
// one byte more, and the start after that could not read the file and began from defaults.
TEST_F(HostReportsTest, ASavedGameThatCouldOutgrowTheUserFileIsRefused) {
  const auto text =
      tev::FileUtils::ReadText(TEVALON_SOURCE_DIR "/tests/bridge/data/cloud-save-at-limit.json");
  ASSERT_TRUE(text);
  // Keeps the data file tied to the limit: if kReadLimit changes, the file must be made again at
  // the new size, or the test would no longer stand at the boundary.
  ASSERT_EQ(text->size(), FileManager::kReadLimit);
  manager_->GetUser()->saveCount = 4;
  const RecordingListener listener;
  EntryPoints::doneGooPlaySavedgameLoad(*text);
  EXPECT_FALSE(FileExists("userInfo.json"));
  EXPECT_EQ(listener.Heard(), "");
  EXPECT_TRUE(host_.Calls().empty());
  // The checks above would also hold for a saved game refused as not newer; this line proves that
  // its size was the reason.
  EXPECT_TRUE(log_.Contains("user record rejected : could grow to "));
}

// Every stage played, then every number at its widest: what was adopted still reads back.
TEST_F(HostReportsTest, AnAdoptedSavedGameReadsBackHoweverItGrows) {
  std::string moves, stars;
  for (int stage = 0; stage < 1000; ++stage) {
    // The comma goes before each number except the first, as JSON allows none at the end of a
    // list.
    moves += (stage == 0 ? "" : ",") + std::to_string(100 + stage);
    stars += (stage == 0 ? "" : ",") + std::string("3");
  }
  manager_->GetUser()->saveCount = 4;
  EntryPoints::doneGooPlaySavedgameLoad(R"({"saveCount":5,"itemList":[1,0,4],"score":[0,3],)"
                                        R"("moveList":[)" +
                                        moves + R"(],"starList":[)" + stars + "]}");
  ASSERT_EQ(manager_->GetUser()->moveList.size(), 1000u);
  // INT_MIN prints as -2147483648, the longest an int can get with 11 characters. A thousand of
  // them with 999 commas take 11,999 characters.
  manager_->GetUser()->gold = INT_MIN;
  manager_->GetUser()->moveList.assign(1000, INT_MIN);
  manager_->WriteUserInfo(false, false);

  // Loads the player again from the file just written; without this the checks would only see the
  // values set in memory above.
  InitPlayer();
  EXPECT_EQ(manager_->GetUser()->gold, INT_MIN);
  EXPECT_EQ(manager_->GetUser()->moveList, std::vector<int>(1000, INT_MIN));
  EXPECT_FALSE(log_.Contains("not a saved record"));
}

// Counts the calls instead of showing a reward, so a test can tell which popup was reached.
class CountingPopup : public RewardedAdPopup {
 public:
  void ShowRwd() override { ++shown; }
  int shown = 0;
};

TEST_F(HostReportsTest, EachVideosEndReachesTheOfferWaitingForIt) {
  CountingPopup gold;
  CountingPopup item;
  manager_->InitGold(&gold);
  manager_->InitItem(&item);
  // Both counts are checked after each report, so a report that reached both popups, or the wrong
  // one, would show.
  EntryPoints::GoldRwdVdAdEnd();
  EXPECT_EQ(gold.shown, 1);
  EXPECT_EQ(item.shown, 0);
  EntryPoints::ItemRwdVdAdEnd();
  EXPECT_EQ(gold.shown, 1);
  EXPECT_EQ(item.shown, 1);
}

}  // namespace

/*
 * Drives the player's state singleton and checks its effects where they can be observed: the
 * record in memory, the files in the writable folder and the messages sent to the host. Most tests
 * start with InitPlayer, call a few MainManager methods and compare the results; saveCount rises
 * by one with each save, so it also shows which calls write. A second InitPlayer in the same test
 * acts as a restart, because it loads whatever the folder holds by then. Files left by one table
 * case therefore have to be removed before the next.
 */
#include "state/MainManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>

#include "audio/AudioManager.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/Random.h"
#include "state/FileManager.h"
#include "state/MetaInfo.h"
#include "state/RewardedAdPopup.h"
#include "state/TextManager.h"
#include "tests/support/StateFixture.h"

namespace {

using MainManagerTest = StateTest;

// Gold of 250 differs from the default 100, so a test can tell this record from a fresh one. Two
// starred stages give clear index 1. There is no moveList, so loading must cope with a missing
// field.
constexpr const char* kSavedRecord =
    R"({"saveCount":7,"gold":250,"itemList":[1,0,4],"score":[0,3],"starList":[3,1]})";

// Calls Init itself instead of InitPlayer, after which SentMessages is empty, as the store
// purchase test shows. Here the messages sent during start-up are the point.
TEST_F(MainManagerTest, NewPlayerStartsFromDefaults) {
  tev::RecordingAudioPlayer player;
  tev::SetAudioPlayer(&player);
  MainManager* manager = MainManager::GetInstance();
  manager->Init();
  // The player is a local, so it is unregistered before the ASSERT below can end the test early.
  // What it recorded during Init can still be read.
  tev::SetAudioPlayer(nullptr);

  EXPECT_TRUE(manager->isFirstRun);
  EXPECT_TRUE(manager->isInitialized);
  EXPECT_EQ(manager->GetGold(), 100);
  EXPECT_EQ(manager->GetUser()->itemList, (std::vector<int>{2, 2, 1}));
  // Stage indexes start at 0, so -1 means that no stage is cleared yet.
  EXPECT_EQ(manager->GetStageClearIndex(), -1);
  EXPECT_EQ(manager->GetControl(), 1);
  EXPECT_TRUE(manager->GetSound_Bgm() && manager->GetSound_Eff());
  // The settings are written at once; the record waits for its first save.
  EXPECT_EQ(ReadFile("hardwareInfo.json"),
            R"({"agree_kr":false,"control":1,"sound_bgm":true,"sound_eff":true,"push":true})");
  EXPECT_FALSE(FileExists("userInfo.json"));
  ASSERT_EQ(manager->uuid.size(), 12u);
  EXPECT_EQ(ReadFile("UUID"), manager->uuid);
  EXPECT_EQ(SentMessages(),
            (std::vector<std::string>{"36 0 0 0", "37 0 0 0", "35 " + manager->uuid}));
  EXPECT_EQ(
      player.Preloaded(),
      (std::vector<std::string>{"audio/ogg/bgm/7.ogg", "audio/ogg/eff/1.ogg", "audio/ogg/eff/2.ogg",
                                "audio/ogg/eff/3.ogg", "audio/ogg/eff/4.ogg", "audio/ogg/eff/5.ogg",
                                "audio/ogg/eff/6.ogg"}));
}

TEST_F(MainManagerTest, TextsFollowTheLanguageSetting) {
  const ScopedAssetsRoot assets(TEVALON_SOURCE_DIR "/assets");
  MainManager* manager = MainManager::GetInstance();
  TextManager* texts = TextManager::GetInstance();

  // Setting the index alone loads nothing; InitTextFromFile has to follow before GetText answers
  // in the new language.
  manager->languageIndex = 1;
  manager->InitTextFromFile();
  const std::string english = texts->GetText(TEXT_ITEM_BOMB);
  manager->languageIndex = 3;
  manager->InitTextFromFile();
  const std::string chinese = texts->GetText(TEXT_ITEM_BOMB);
  EXPECT_FALSE(english.empty());
  EXPECT_FALSE(chinese.empty());
  EXPECT_NE(english, chinese);

  // The host may report any number; one outside the table changes nothing.
  for (int index : {-1, 16}) {
    manager->languageIndex = index;
    manager->InitTextFromFile();
    EXPECT_EQ(texts->GetText(TEXT_ITEM_BOMB), chinese);
    EXPECT_TRUE(log_.Contains("no language " + std::to_string(index)));
  }
  // The manager is a singleton, so the 16 from the loop would otherwise stay in it after this
  // test.
  manager->languageIndex = 0;
}

// An existing record stands in for the agreement only where the settings say nothing about it. A
// stored agree_kr of false wins over the record.
TEST_F(MainManagerTest, SavedRecordIsLoadedAndCountsAsAgreement) {
  struct Case {
    const char* name;
    const char* hardware;  // null: no file
    bool agreeAfter;
  } cases[] = {{"no hardware file", nullptr, true},
               {"hardware file without agree_kr", R"({"control":2})", true},
               {"hardware file refusing", R"({"agree_kr":false})", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("userInfo.json", kSavedRecord);
    if (c.hardware != nullptr) WriteFile("hardwareInfo.json", c.hardware);
    MainManager* manager = InitPlayer();
    EXPECT_FALSE(manager->isFirstRun);
    EXPECT_EQ(manager->GetGold(), 250);
    EXPECT_EQ(manager->GetUser()->saveCount, 7);
    EXPECT_EQ(manager->GetStageClearIndex(), 1);
    EXPECT_EQ(manager->GetHardware()->agree_kr, c.agreeAfter);
    // The file is checked as well as the memory: an agreement derived from the record must be
    // written back. For the refusing case find returns npos, so both sides are false.
    EXPECT_EQ(ReadFile("hardwareInfo.json").find(R"("agree_kr":true)") != std::string::npos,
              c.agreeAfter);
    std::remove(PathOf("hardwareInfo.json").c_str());
  }
}

// The record is cut off after a comma, so it cannot be parsed. Its text must survive under another
// name while play goes on from defaults.
TEST_F(MainManagerTest, DamagedRecordStartsFromDefaultsWithoutLosingTheFile) {
  WriteFile("userInfo.json", "{\"saveCount\":9,");
  WriteFile("hardwareInfo.json", R"({"agree_kr":true})");
  MainManager* manager = InitPlayer();
  // Falling back to defaults does not make this a first run: gold is 100 again, yet the flag is
  // false.
  EXPECT_FALSE(manager->isFirstRun);
  EXPECT_EQ(manager->GetGold(), 100);
  manager->WriteUserInfo(false, false);
  // Counting restarts from the default 0; the 9 in the damaged text is not carried on to 10.
  EXPECT_EQ(manager->GetUser()->saveCount, 1);
  const std::vector<std::string> names = FileNames();
  ASSERT_EQ(names.size(), 4u);  // UUID, hardware, user and the damaged one kept aside
  // The index relies on sorted names: capitals come first, and userInfo.json precedes the longer
  // name that begins with it. Only the prefix is compared, as the rest of the name is not fixed.
  EXPECT_EQ(names[3].rfind("userInfo.json.unreadable-", 0), 0u) << names[3];
  EXPECT_EQ(ReadFile(names[3]), "{\"saveCount\":9,");
}

// The leftover holds count 8, newer than the record's 7, but it is incomplete. Gold of 250 shows
// that start-up still read userInfo.json.
TEST_F(MainManagerTest, StartUpRemovesWhatAKilledSaveLeftBehind) {
  WriteFile("userInfo.json", kSavedRecord);
  WriteFile("userInfo.json.tmp999999999-3", "{\"saveCount\":8,");
  InitPlayer();
  const std::vector<std::string> names = FileNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "userInfo.json.tmp999999999-3"), 0);
  EXPECT_EQ(MainManager::GetInstance()->GetGold(), 250);
}

// The exact price is enough: bundle 0 costs 200, so 199 is refused and 200 leaves 0 gold and
// raises item 0 from 2 to 4. With 450 gold, bundle 1 takes 400 and adds five of item 0.
TEST_F(MainManagerTest, ItemBundlesNeedTheirPrice) {
  struct Case {
    int gold;
    int bundle;
    bool bought;
    int goldAfter;
    std::vector<int> itemsAfter;
  } cases[] = {
      {199, 0, false, 199, {2, 2, 1}}, {200, 0, true, 0, {4, 2, 1}},
      {250, 3, false, 250, {2, 2, 1}}, {600, 5, true, 0, {2, 2, 4}},
      {450, 1, true, 50, {7, 2, 1}},
  };
  for (const Case& c : cases) {
    MainManager* manager = InitPlayer();
    manager->GetUser()->gold = c.gold;
    EXPECT_EQ(manager->BuyItem(c.bundle), c.bought) << c.gold << " for " << c.bundle;
    EXPECT_EQ(manager->GetGold(), c.goldAfter);
    EXPECT_EQ(manager->GetUser()->itemList, c.itemsAfter);
    EXPECT_EQ(manager->GetUser()->saveCount, c.bought ? 1 : 0);
    // A bought case has saved its record. Left in place, it would be loaded by the next
    // InitPlayer, and that case would not start from items {2, 2, 1} and saveCount 0.
    std::remove(PathOf("userInfo.json").c_str());
  }
}

// A rejected product must leave no trace: no gold, no save, no message. A valid one adds its gold
// (100 + 1100 = 1200), and the uploaded text must equal the saved file exactly.
TEST_F(MainManagerTest, StorePurchasesAreCheckedThenGrantedUploadedAndReported) {
  MainManager* manager = InitPlayer();
  for (int invalid : {-1, 6, 1000}) {
    EXPECT_FALSE(manager->BuyInapp(invalid));
  }
  EXPECT_EQ(manager->GetGold(), 100);
  EXPECT_EQ(manager->GetUser()->saveCount, 0);
  EXPECT_TRUE(SentMessages().empty());

  EXPECT_TRUE(manager->BuyInapp(2));
  EXPECT_EQ(manager->GetGold(), 1200);
  EXPECT_EQ(manager->GetUser()->saveCount, 1);
  const std::string saved = ReadFile("userInfo.json");
  EXPECT_NE(saved.find(R"("gold":1200)"), std::string::npos);
  EXPECT_EQ(SentMessages(), (std::vector<std::string>{"42 " + saved, "78 3 0 0", "78 7 0 0",
                                                      "77 0 0 0", "77 1 0 0", "77 2 0 0"}));
}

// Item 2 starts with one piece. The first use takes it to 0 and saves; the second is refused, so
// the count never turns negative and no save happens.
TEST_F(MainManagerTest, UsingAnItemNeedsOneLeft) {
  MainManager* manager = InitPlayer();
  EXPECT_TRUE(manager->UseItem(2));
  EXPECT_EQ(manager->GetItem(2), 0);
  EXPECT_EQ(manager->GetUser()->saveCount, 1);
  EXPECT_FALSE(manager->UseItem(2));
  EXPECT_EQ(manager->GetItem(2), 0);
  EXPECT_EQ(manager->GetUser()->saveCount, 1);
}

// Skipped stages are filled with 1 star, which keeps the run of cleared stages unbroken, and with
// 99999 moves, which a real result undercuts. More stars are better, but fewer moves are, so 41
// replaces 57 and 60 does not.
TEST_F(MainManagerTest, StarsAndMovesKeepTheBestAndPad) {
  MainManager* manager = InitPlayer();
  manager->SetStar(4, 2);
  EXPECT_EQ(manager->GetUser()->starList, (std::vector<int>{1, 1, 1, 1, 2}));
  manager->SetStar(4, 1);
  EXPECT_EQ(manager->GetStar(4), 2);
  EXPECT_EQ(manager->GetUser()->saveCount, 2);  // saved whether or not it changed

  EXPECT_TRUE(manager->SetMove(2, 57));
  EXPECT_EQ(manager->GetUser()->moveList, (std::vector<int>{99999, 99999, 57}));
  EXPECT_FALSE(manager->SetMove(2, 57));
  EXPECT_TRUE(manager->SetMove(2, 41));
  EXPECT_FALSE(manager->SetMove(2, 60));
  EXPECT_EQ(manager->GetMove(2), 41);
  // Two SetStar and four SetMove calls make six saves, including the calls that changed nothing.
  // The negative stages further down must not add to this.
  EXPECT_EQ(manager->GetUser()->saveCount, 6);

  // Beyond the lists, and before the first stage, there is nothing.
  EXPECT_EQ(manager->GetStar(5), 0);
  EXPECT_EQ(manager->GetMove(3), 0);
  EXPECT_EQ(manager->GetStar(-1), 0);
  manager->SetStar(-1, 3);
  EXPECT_FALSE(manager->SetMove(-1, 3));
  EXPECT_EQ(manager->GetUser()->starList.size(), 5u);
  EXPECT_EQ(manager->GetUser()->saveCount, 6);
}

// The run starts at stage 0 and ends before the first value that is not positive: {3, 2, 0, 3}
// gives 1, and the 3 after the gap does not count. The list is replaced directly, so the index
// must be worked out from its current content.
TEST_F(MainManagerTest, ClearIndexIsTheEndOfTheUnbrokenRun) {
  struct Case {
    std::vector<int> stars;
    int index;
  } cases[] = {{{}, -1},          {{0, 3}, -1},   {{3}, 0},
               {{3, 2, 0, 3}, 1}, {{1, 1, 1}, 2}, {{2, -1, 3}, 0}};
  MainManager* manager = InitPlayer();
  for (const Case& c : cases) {
    manager->GetUser()->starList = c.stars;
    EXPECT_EQ(manager->GetStageClearIndex(), c.index) << ::testing::PrintToString(c.stars);
  }
}

// An equal or lower score is refused, and so is adding zero or less. Unlike SetStar and SetMove,
// refused calls do not save: only the two accepted ones count.
TEST_F(MainManagerTest, ScoresOnlyRise) {
  MainManager* manager = InitPlayer();
  EXPECT_TRUE(manager->SetScore(0, 150));
  EXPECT_FALSE(manager->SetScore(0, 150));
  EXPECT_FALSE(manager->SetScore(0, 20));
  EXPECT_FALSE(manager->AddScore(1, 0));
  EXPECT_FALSE(manager->AddScore(1, -2));
  EXPECT_TRUE(manager->AddScore(1, 2));
  EXPECT_EQ(manager->GetScore(0), 150);
  EXPECT_EQ(manager->GetScore(1), 2);
  EXPECT_EQ(manager->GetUser()->saveCount, 2);
}

// Sums stop at the int limits instead of wrapping. Gold has 47 left before INT_MAX, so adding 100
// ends there and not at a negative number. AddScore returns false because a score already at the
// limit cannot rise.
TEST_F(MainManagerTest, SumsStopAtTheLimitOfARecordFromOutside) {
  WriteFile("userInfo.json", R"({"saveCount":2147483647,"gold":2147483600,)"
                             R"("itemList":[2147483647,0,0],"score":[0,2147483647],)"
                             R"("stageAccessCount":2147483647})");
  MainManager* manager = InitPlayer();
  manager->AddGold(100);
  manager->AddGold(INT_MAX);
  manager->AddItem(0, 5);
  manager->AddAccessCount(1);
  EXPECT_FALSE(manager->AddScore(1, 1));
  manager->WriteUserInfo(false, false);
  const UserInfo* user = manager->GetUser();
  EXPECT_EQ(user->gold, INT_MAX);
  EXPECT_EQ(user->itemList[0], INT_MAX);
  EXPECT_EQ(user->score[1], INT_MAX);
  EXPECT_EQ(user->stageAccessCount, INT_MAX);
  EXPECT_EQ(user->saveCount, INT_MAX);
  // Two calls are needed to reach the lower limit: INT_MAX plus INT_MIN is -1, and the second sum
  // would fall below INT_MIN, so it stops there.
  manager->AddGold(INT_MIN);
  manager->AddGold(INT_MIN);
  EXPECT_EQ(user->gold, INT_MIN);
}

TEST_F(MainManagerTest, AchievementsFollowProgressInTheirOrder) {
  MainManager* manager = InitPlayer();
  UserInfo* user = manager->GetUser();
  user->starList.assign(500, 2);
  user->score = {500, 499};
  manager->CheckAchievement();
  // Codes 3 and 7 come last and carry progress, here 500 cleared stages and 499 wins; the others
  // carry zeros.
  EXPECT_EQ(SentMessages(),
            (std::vector<std::string>{"78 0 0 0", "78 1 0 0", "78 2 0 0", "78 4 0 0", "78 5 0 0",
                                      "78 8 0 0", "78 9 0 0", "78 3 500 0", "78 7 499 0"}));

  host_.ClearCalls();
  user->starList.assign(4, 2);
  user->score = {199, 9};
  EXPECT_TRUE(manager->AddScore(1, 1));  // the tenth win
  // No message starting with 42 is expected, so neither the new score nor this write uploads the
  // record. The reports must already show 10 wins, not 9.
  manager->WriteUserInfo(false, true);
  EXPECT_EQ(SentMessages(), (std::vector<std::string>{"78 4 0 0", "78 3 4 0", "78 7 10 0",
                                                      "77 0 4 0", "77 1 10 0", "77 2 199 0"}));
}

TEST_F(MainManagerTest, SettingsAreWrittenAtOnceAndSurviveARestart) {
  MainManager* manager = InitPlayer();
  manager->SetSound_Bgm(false);
  manager->SetControl(2);
  EXPECT_EQ(ReadFile("hardwareInfo.json"),
            R"({"agree_kr":false,"control":2,"sound_bgm":false,"sound_eff":true,"push":true})");
  manager->SetSound_Eff(false);
  manager->SetAgree_Kr(true);

  // Nothing is saved by hand before this restart, so each value has to come from what the setters
  // wrote.
  manager = InitPlayer();
  EXPECT_FALSE(manager->GetSound_Bgm());
  EXPECT_FALSE(manager->GetSound_Eff());
  EXPECT_EQ(manager->GetControl(), 2);
  EXPECT_TRUE(manager->GetHardware()->agree_kr);
  EXPECT_FALSE(manager->isFirstRun);
}

TEST_F(MainManagerTest, MusicSwitchActsAtOnceAndAfterARestart) {
  tev::RecordingAudioPlayer player;
  tev::SetAudioPlayer(&player);
  MainManager* manager = InitPlayer();
  AudioManager* audio = AudioManager::GetInstance();
  audio->playBgm("7");
  ASSERT_EQ(player.Playing().size(), 1u);
  EXPECT_EQ(player.Playing()[0].path, "audio/ogg/bgm/7.ogg");  // preloaded format

  manager->SetSound_Bgm(false);
  EXPECT_TRUE(player.Playing().empty());
  manager = InitPlayer();
  audio->playBgm("7");
  EXPECT_TRUE(player.Playing().empty());

  // No playBgm follows here: the track asked for while music was off must start by itself once the
  // switch is on.
  manager->SetSound_Bgm(true);
  EXPECT_EQ(player.Playing().size(), 1u);
  // Music is stopped and the player unregistered while the local object still exists.
  audio->stopBgm();
  tev::SetAudioPlayer(nullptr);
}

// The fixed seed makes the run repeatable. With 61 maps, 4000 even draws give about 65 each,
// enough to expect every map and nation to turn up.
TEST_F(MainManagerTest, RandomChoicesStayInTheirTables) {
  MainManager* manager = InitPlayer();
  const MetaInfo* meta = MetaInfo::GetInstance();
  tev::SeedRandom(12345);
  std::set<int> maps;
  std::set<std::string> nations;
  for (int i = 0; i < 4000; ++i) {
    const int map = manager->GetMultiMapRandomNum();
    ASSERT_GE(map, 25);
    ASSERT_LE(map, 85);
    maps.insert(map);
    nations.insert(manager->GetMultiFakeNation());

    const std::string name = manager->GetMultiFakeName();
    // Splitting at the first digit works only while the table's names contain no digits
    // themselves.
    const size_t digits = name.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos) << name;
    EXPECT_NE(std::find(meta->multiFakeNameList.begin(), meta->multiFakeNameList.end(),
                        name.substr(0, digits)),
              meta->multiFakeNameList.end())
        << name;
    const int number = std::stoi(name.substr(digits));
    EXPECT_TRUE(number >= 0 && number <= 999) << name;
    // Rejects leading zeros: "007" would parse as 7, whose text is "7".
    EXPECT_EQ(name.substr(digits), std::to_string(number)) << name;
  }
  EXPECT_EQ(maps.size(), 61u);  // 25 to 85, both ends included
  EXPECT_EQ(nations, (std::set<std::string>{"us", "gb", "cc", "ca"}));
}

// Counts the calls that reach it, so a test can tell which of several popups was shown.
class CountingPopup : public RewardedAdPopup {
 public:
  void ShowRwd() override { ++shown; }
  int shown = 0;
};

TEST_F(MainManagerTest, RewardedVideosReachTheWaitingPopupOnly) {
  MainManager* manager = InitPlayer();
  manager->GoldShowRwd();  // nobody waiting
  manager->ItemShowRwd();

  auto gold = std::make_unique<CountingPopup>();
  auto item = std::make_unique<CountingPopup>();
  // The manager gets a plain pointer; the test keeps ownership and decides when the popup goes
  // away.
  manager->InitGold(gold.get());
  manager->InitItem(item.get());
  manager->GoldShowRwd();
  EXPECT_EQ(gold->shown, 1);
  EXPECT_EQ(item->shown, 0);
  manager->ItemShowRwd();
  EXPECT_EQ(item->shown, 1);

  auto newer = std::make_unique<CountingPopup>();
  // A second registration takes the place of the first although the older popup is still alive, so
  // its count stays at 1.
  manager->InitGold(newer.get());
  manager->GoldShowRwd();
  EXPECT_EQ(gold->shown, 1);
  EXPECT_EQ(newer->shown, 1);

  // A closed popup withdraws itself; the other registration stays.
  newer.reset();
  // If the destroyed popup were still registered, this call would reach freed memory.
  manager->GoldShowRwd();
  manager->ItemShowRwd();
  EXPECT_EQ(item->shown, 2);
  item.reset();
  manager->ItemShowRwd();
}

TEST_F(MainManagerTest, ReloadReplacesTheRecord) {
  MainManager* manager = InitPlayer();
  manager->AddGold(5);
  WriteFile("userInfo.json", kSavedRecord);
  // The result is 250, not 255: the file replaces the record in memory and nothing is merged.
  EXPECT_TRUE(manager->InitUserInfoFromFile());
  EXPECT_EQ(manager->GetGold(), 250);
}

// A reload that cannot read the file keeps the player's progress instead of saving defaults
// over it; start-up still begins from defaults.
TEST_F(MainManagerTest, ReloadWithoutAReadableFileKeepsTheRecord) {
  WriteFile("userInfo.json", kSavedRecord);
  MainManager* manager = InitPlayer();
  manager->AddGold(150);
  // The first pass leaves broken text in the file, the second removes it. Both times the 250
  // loaded plus the 150 added must remain.
  for (const char* damage : {"{", ""}) {
    if (*damage == '\0') {
      std::remove(PathOf("userInfo.json").c_str());
    } else {
      WriteFile("userInfo.json", damage);
    }
    EXPECT_FALSE(manager->InitUserInfoFromFile()) << damage;
    EXPECT_EQ(manager->GetGold(), 400) << damage;
  }
  manager->WriteUserInfo(false, false);
  EXPECT_NE(ReadFile("userInfo.json").find("\"gold\":400"), std::string::npos);

  std::remove(PathOf("userInfo.json").c_str());
  // The singleton still held 400, so 100 shows that start-up resets the record when there is no
  // file.
  EXPECT_EQ(InitPlayer()->GetGold(), 100);
}

}  // namespace

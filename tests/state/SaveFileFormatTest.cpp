/*
 * Fixes the JSON texts of the player record, the device settings and the ghost list, in writing
 * and in reading. Written text is compared byte for byte or fed straight back to its reader, so
 * the two sides are checked against each other. Each reader fills an error string and gives back
 * an empty result (null, false or nullopt) when it refuses the whole text. One bad member is
 * enough to refuse a player record, while the device settings keep their good members and list the
 * bad ones.
 */
#include "state/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

// The adjacent raw literals join into one string with no space between them. Member order counts,
// because the writer's text is compared as a whole. Two of the damage cases below cut or extend
// this same text.
constexpr const char* kDefaultRecord =
    R"({"saveCount":1,"seeGoldAdCount":0,"seeItemAdCount":0,"gold":100,"itemList":[2,2,1],)"
    R"("score":[0,0],"everydayEventIndex":0,"stageAccessCount":0,"reviewCount":0,)"
    R"("lastAccessEventTime":0,"moveList":[],"starList":[]})";

TEST(UserFileText, DefaultRecordIsByteExact) {
  UserInfo info;
  // A new record counts 0 saves and the expected text has 1, so this member is set. The gold of
  // 100 and the items 2, 2, 1 come from the struct's own defaults.
  info.saveCount = 1;
  EXPECT_EQ(UserInfoToJson(info), kDefaultRecord);
}

TEST(UserFileText, EveryFieldSurvivesARoundTrip) {
  UserInfo info;
  // The numbers differ from one another and from the defaults, so a member that is dropped or
  // swapped with its neighbour fails a check below.
  info.saveCount = 41;
  info.seeGoldAdCount = 3;
  info.seeItemAdCount = 4;
  info.gold = -7;
  info.itemList = {9, 0, 12};
  info.score = {250, 11};
  info.everydayEventIndex = 2;
  info.stageAccessCount = 77;
  info.reviewCount = 1;
  info.lastAccessEventTime = 4102444800;  // 2100-01-01: past the 32-bit limit
  info.moveList = {57, 99999, 120};
  info.starList = {3, 1, 2};

  std::string error;
  const auto read = UserInfoFromJson(UserInfoToJson(info), &error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->saveCount, 41);
  EXPECT_EQ(read->seeGoldAdCount, 3);
  EXPECT_EQ(read->seeItemAdCount, 4);
  EXPECT_EQ(read->gold, -7);
  EXPECT_EQ(read->itemList, info.itemList);
  EXPECT_EQ(read->score, info.score);
  EXPECT_EQ(read->everydayEventIndex, 2);
  EXPECT_EQ(read->stageAccessCount, 77);
  EXPECT_EQ(read->reviewCount, 1);
  EXPECT_EQ(read->lastAccessEventTime, 4102444800);
  EXPECT_EQ(read->moveList, info.moveList);
  EXPECT_EQ(read->starList, info.starList);
}

TEST(UserFileText, OptionalMembersKeepTheirDefaults) {
  std::string error;
  // Both lists carry one entry too many. The reader cuts the surplus off the end (the 8 and the 9)
  // rather than refusing the text, and it ignores the unknown "extra".
  const auto read =
      UserInfoFromJson(R"({"gold":5,"itemList":[1,0,3,8],"score":[4,2,9],"extra":"x"})", &error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_EQ(read->gold, 5);
  EXPECT_EQ(read->saveCount, 0);
  EXPECT_EQ(read->lastAccessEventTime, 0);
  EXPECT_EQ(read->itemList, (std::vector<int>{1, 0, 3}));  // one entry per item kind
  EXPECT_EQ(read->score, (std::vector<int>{4, 2}));
  EXPECT_TRUE(read->moveList.empty());
  EXPECT_TRUE(read->starList.empty());
}

// A saved game from the cloud may carry star counts no stage can earn.
TEST(UserFileText, StarsOutsideWhatAStageEarnsAreBroughtIntoRange) {
  std::string error;
  const auto read = UserInfoFromJson(
      R"({"itemList":[2,2,1],"score":[0,0],"starList":[7,-2,3,0,2147483647]})", &error);
  ASSERT_NE(read, nullptr) << error;
  // Each entry is clamped to 0..3 in its place: 7 and 2147483647 become 3, -2 becomes 0, and the 3
  // and 0 on the borders stay. The list keeps its length, so entries still line up with their
  // stages.
  EXPECT_EQ(read->starList, (std::vector<int>{3, 0, 3, 0, 3}));
}

// As the game plays on, a record's numbers change and its per-stage lists fill up to the stage
// count; the heaviest size bounds every record it can grow into.
TEST(UserFileText, HeaviestSizeIsTheRecordGrownToItsWidest) {
  UserInfo played;
  played.moveList = {12, 40};
  played.starList = {3, 2};
  UserInfo grown;
  // The lowest int is also the longest in text: "-2147483648" takes 11 characters, one more than
  // INT_MAX. The same holds for INT64_MIN below, with 20 characters against 19.
  for (int* number : {&grown.saveCount, &grown.seeGoldAdCount, &grown.seeItemAdCount, &grown.gold,
                      &grown.everydayEventIndex, &grown.stageAccessCount, &grown.reviewCount}) {
    *number = INT_MIN;
  }
  grown.itemList.assign(UserInfo::kItemKindCount, INT_MIN);
  grown.score.assign(UserInfo::kScoreCount, INT_MIN);
  grown.lastAccessEventTime = INT64_MIN;
  grown.moveList.assign(1000, INT_MIN);
  grown.starList.assign(1000, INT_MIN);
  EXPECT_EQ(HeaviestUserInfoJsonSize(played, 1000), UserInfoToJson(grown).size());
  EXPECT_EQ(HeaviestUserInfoJsonSize(grown, 1000), UserInfoToJson(grown).size());

  // Lists longer than the stage count (only a record from outside has them) count whole.
  played.moveList.assign(3000, 0);
  // Each list is measured by the larger of its own length and the stage count: here 3000 moves,
  // but still 1000 stars although the played record holds two.
  grown.moveList.assign(3000, INT_MIN);
  EXPECT_EQ(HeaviestUserInfoJsonSize(played, 1000), UserInfoToJson(grown).size());
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The text is a std::string because some cases are built at run time.
struct Damaged {
  const char* name;
  std::string text;
  const char* reason;  // a part of the error text
};

// GoogleTest finds this overload by the argument's namespace and shows the case's name. Without
// it, a listing would dump the raw bytes of the struct.
void PrintTo(const Damaged& damaged, std::ostream* out) {
  *out << damaged.name;
}

class UserFileDamage : public ::testing::TestWithParam<Damaged> {};

TEST_P(UserFileDamage, IsRejectedWithItsReason) {
  std::string error;
  EXPECT_EQ(UserInfoFromJson(GetParam().text, &error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Cases about one bad member give valid values for the required lists, so the expected reason is
// the sole fault. "Truncated" keeps 60 characters and so ends right after "gold": with no value.
// 4294967296 is 2 to the 32nd, which would wrap to a harmless-looking 0 if it were narrowed
// unchecked. The 100000 open brackets must come back as an error, where a parser that recurses
// without a limit would exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFileDamage,
    ::testing::Values(
        Damaged{"Empty", "", "not JSON"},
        Damaged{"Truncated", std::string(kDefaultRecord).substr(0, 60), "not JSON"},
        Damaged{"TrailingGarbage", std::string(kDefaultRecord) + "}", "not JSON"},
        Damaged{"Array", "[1,2,3]", "not a JSON object"},
        Damaged{"NoItemList", R"({"score":[0,0]})", "\"itemList\" is missing"},
        Damaged{"ShortScore", R"({"itemList":[2,2,1],"score":[0]})", "\"score\" has fewer"},
        Damaged{"ItemListNotArray", R"({"itemList":3,"score":[0,0]})", "\"itemList\" is not an"},
        Damaged{"GoldAsText", R"({"gold":"5","itemList":[2,2,1],"score":[0,0]})", "\"gold\""},
        Damaged{"GoldTooBig", R"({"gold":4294967296,"itemList":[2,2,1],"score":[0,0]})",
                "\"gold\""},
        Damaged{"TimeAsFraction", R"({"lastAccessEventTime":1.5,"itemList":[2,2,1],"score":[0,0]})",
                "\"lastAccessEventTime\""},
        Damaged{"StarAsText", R"({"itemList":[2,2,1],"score":[0,0],"starList":[3,"2"]})",
                "\"starList\" holds"},
        Damaged{"DeepNesting", std::string(100000, '['), "not JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HardwareFileText, IsByteExactAndRoundTrips) {
  HardwareInfo info;
  info.agree_kr = true;
  info.control = 2;
  info.sound_bgm = false;
  EXPECT_EQ(HardwareInfoToJson(info),
            R"({"agree_kr":true,"control":2,"sound_bgm":false,"sound_eff":true,"push":true})");

  std::string error;
  const auto read = HardwareInfoFromJson(HardwareInfoToJson(info), &error);
  ASSERT_TRUE(read) << error;
  // Presence is reported apart from the value, so an answer of false can be told from no answer at
  // all.
  EXPECT_TRUE(read->agreeKrPresent);
  EXPECT_TRUE(read->damage.empty());
  EXPECT_TRUE(read->info.agree_kr);
  EXPECT_EQ(read->info.control, 2);
  EXPECT_FALSE(read->info.sound_bgm);
  EXPECT_TRUE(read->info.sound_eff);
  EXPECT_TRUE(read->info.push);
}

// Every member is optional and read on its own: one that is absent or of the wrong type keeps
// its default, and the others keep their values.
TEST(HardwareFileText, IsReadMemberByMember) {
  // A member of the wrong type counts as absent: "agree_kr":1 gives agreePresent false, the
  // default value and one line of damage.
  struct Case {
    const char* text;
    bool agreePresent, agree;
    int control;
    bool bgm, eff, push;
    std::vector<std::string> damage;
  } cases[] = {
      {"{}", false, false, 1, true, true, true, {}},
      {R"({"agree_kr":false})", true, false, 1, true, true, true, {}},
      {R"({"agree_kr":true,"other":1})", true, true, 1, true, true, true, {}},
      {R"({"control":"left","sound_bgm":false,"sound_eff":false})",
       false,
       false,
       1,
       false,
       false,
       true,
       {"\"control\" is not an integer"}},
      {R"({"agree_kr":1,"control":0,"sound_bgm":false,"push":"yes"})",
       false,
       false,
       0,
       false,
       true,
       true,
       {"\"agree_kr\" is not true or false", "\"push\" is not true or false"}},
      {R"({"control":2,"sound_eff":null})",
       false,
       false,
       2,
       true,
       true,
       true,
       {"\"sound_eff\" is not true or false"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    const auto read = HardwareInfoFromJson(c.text, &error);
    // Damaged members do not fail the read as a whole; a result must exist even when its damage
    // list has entries.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->agreeKrPresent, c.agreePresent);
    EXPECT_EQ(read->info.agree_kr, c.agree);
    EXPECT_EQ(read->info.control, c.control);
    EXPECT_EQ(read->info.sound_bgm, c.bgm);
    EXPECT_EQ(read->info.sound_eff, c.eff);
    EXPECT_EQ(read->info.push, c.push);
    EXPECT_EQ(read->damage, c.damage);
  }
}

// "[]" and "true" are valid JSON but not objects, while "{" and the empty text are not JSON at
// all. All four must fail and say why.
TEST(HardwareFileText, TextsThatAreNotAnObjectAreRejected) {
  for (const char* text : {"[]", "{", "", "true"}) {
    std::string error;
    EXPECT_FALSE(HardwareInfoFromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(GhostFileText, ReadsWhatWasWritten) {
  const std::vector<int> samples{0, 0, 1, 1, 2, 3, 3, 4};
  EXPECT_EQ(GhostListToJson(samples), R"({"ghostList":[0,0,1,1,2,3,3,4]})");
  std::string error;
  EXPECT_EQ(GhostListFromJson(GhostListToJson(samples), &error), samples);
  EXPECT_EQ(GhostListFromJson("{}", &error), std::vector<int>{});
  // An absent list reads as empty, but one entry that is not a number refuses the whole list, so
  // no samples shift place.
  EXPECT_EQ(GhostListFromJson(R"({"ghostList":[1,null]})", &error), std::nullopt);
}

}  // namespace

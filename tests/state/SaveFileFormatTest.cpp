#include "state/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kDefaultRecord =
    R"({"saveCount":1,"seeGoldAdCount":0,"seeItemAdCount":0,"gold":100,"itemList":[2,2,1],)"
    R"("score":[0,0],"everydayEventIndex":0,"stageAccessCount":0,"reviewCount":0,)"
    R"("lastAccessEventTime":0,"moveList":[],"starList":[]})";

TEST(UserFileText, DefaultRecordIsByteExact) {
  UserInfo info;
  info.saveCount = 1;
  EXPECT_EQ(UserInfoToJson(info), kDefaultRecord);
}

TEST(UserFileText, EveryFieldSurvivesARoundTrip) {
  UserInfo info;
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
  EXPECT_EQ(read->starList, (std::vector<int>{3, 0, 3, 0, 3}));
}

struct Damaged {
  const char* name;
  std::string text;
  const char* reason;  // a part of the error text
};

void PrintTo(const Damaged& damaged, std::ostream* out) {
  *out << damaged.name;
}

class UserFileDamage : public ::testing::TestWithParam<Damaged> {};

TEST_P(UserFileDamage, IsRejectedWithItsReason) {
  std::string error;
  EXPECT_EQ(UserInfoFromJson(GetParam().text, &error), nullptr);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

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

  bool agreePresent = false;
  std::string error;
  const auto read = HardwareInfoFromJson(HardwareInfoToJson(info), &agreePresent, &error);
  ASSERT_NE(read, nullptr) << error;
  EXPECT_TRUE(agreePresent);
  EXPECT_TRUE(read->agree_kr);
  EXPECT_EQ(read->control, 2);
  EXPECT_FALSE(read->sound_bgm);
  EXPECT_TRUE(read->sound_eff);
  EXPECT_TRUE(read->push);
}

TEST(HardwareFileText, EveryMemberIsOptional) {
  struct Case {
    const char* text;
    bool agreePresent;
    bool agree;
  } cases[] = {{"{}", false, false},
               {R"({"agree_kr":false})", true, false},
               {R"({"agree_kr":true,"other":1})", true, true}};
  for (const Case& c : cases) {
    bool agreePresent = !c.agreePresent;
    std::string error;
    const auto read = HardwareInfoFromJson(c.text, &agreePresent, &error);
    ASSERT_NE(read, nullptr) << c.text << ": " << error;
    EXPECT_EQ(agreePresent, c.agreePresent) << c.text;
    EXPECT_EQ(read->agree_kr, c.agree) << c.text;
    EXPECT_EQ(read->control, 1) << c.text;
    EXPECT_TRUE(read->sound_bgm && read->sound_eff && read->push) << c.text;
  }
}

TEST(HardwareFileText, WrongTypesAreRejected) {
  for (const char* text :
       {R"({"agree_kr":1})", R"({"control":true})", R"({"push":"yes"})", "[]", "{"}) {
    bool agreePresent = false;
    std::string error;
    EXPECT_EQ(HardwareInfoFromJson(text, &agreePresent, &error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(GhostFileText, ReadsWhatWasWritten) {
  const std::vector<int> samples{0, 0, 1, 1, 2, 3, 3, 4};
  EXPECT_EQ(GhostListToJson(samples), R"({"ghostList":[0,0,1,1,2,3,3,4]})");
  std::string error;
  EXPECT_EQ(GhostListFromJson(GhostListToJson(samples), &error), samples);
  EXPECT_EQ(GhostListFromJson("{}", &error), std::vector<int>{});
  EXPECT_EQ(GhostListFromJson(R"({"ghostList":[1,null]})", &error), std::nullopt);
}

}  // namespace

/*
 * Pins the game's built-in tables and tuning numbers to literal values. Each test reads the one
 * MetaInfo that GetInstance hands out and changes nothing in it, so the tests do not depend on
 * their order. Sizes are asserted before elements are read, so a short table ends the test instead
 * of being indexed past its end.
 */
#include "state/MetaInfo.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <gtest/gtest.h>

TEST(MetaInfo, SingletonIsMadeOnceAndKept) {
  // Fetched once through TemplateSingleton<MetaInfo> and once through MetaInfo; two different
  // pointers would mean two sets of tables.
  MetaInfo* first = TemplateSingleton<MetaInfo>::GetInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, MetaInfo::GetInstance());
}

TEST(MetaInfo, ShopTablesHaveSixRowsOfTheRightWidth) {
  const MetaInfo& meta = *MetaInfo::GetInstance();
  ASSERT_EQ(meta.inappList.size(), 6u);
  ASSERT_EQ(meta.shopItemList.size(), 6u);
  const int gold[] = {300, 500, 1100, 3600, 6500, 15000};
  for (size_t i = 0; i < 6; ++i) {
    ASSERT_EQ(meta.inappList[i].grantList.size(), 4u);
    EXPECT_EQ(meta.inappList[i].grantList[0], gold[i]);
    EXPECT_EQ(meta.inappList[i].label, "Buy");
    ASSERT_EQ(meta.shopItemList[i].countList.size(), 3u);
  }
  EXPECT_EQ(meta.shopItemList[3].countList, (std::vector<int>{0, 5, 0}));
  EXPECT_EQ(meta.shopItemList[5].price, 600);
}

TEST(MetaInfo, NameAndCodeLists) {
  const MetaInfo& meta = *MetaInfo::GetInstance();
  ASSERT_EQ(meta.languageCodeList.size(), 16u);
  EXPECT_EQ(meta.languageCodeList[3], "zh-CN");
  EXPECT_EQ(meta.languageCodeList[15], "hi");

  ASSERT_EQ(meta.multiFakeNameList.size(), 60u);
  // Aiden stands at 1 and 3, Caden at 15 and 17: repeats belong to the list, and dropping them
  // would shift the later names and break the size of 60.
  EXPECT_EQ(meta.multiFakeNameList[1], "Aiden");
  EXPECT_EQ(meta.multiFakeNameList[3], "Aiden");
  EXPECT_EQ(meta.multiFakeNameList[15], "Caden");
  EXPECT_EQ(meta.multiFakeNameList[17], "Caden");
  EXPECT_EQ(meta.multiFakeNameList.back(), "Gavin");
  EXPECT_EQ(meta.multiFakeNationList, (std::vector<std::string>{"us", "gb", "cc", "ca"}));

  const auto& codes = meta.countryCodeList;
  ASSERT_EQ(codes.size(), 249u);
  EXPECT_EQ(codes.front(), "ad");
  EXPECT_EQ(codes.back(), "zw");
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  // The set drops repeats, so equal sizes prove that no code occurs twice; is_sorted alone accepts
  // equal neighbours.
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  for (const std::string& code : codes) {
    ASSERT_EQ(code.size(), 2u) << code;
    // The cast keeps a negative char out of islower, which is undefined for it.
    EXPECT_TRUE(std::islower(static_cast<unsigned char>(code[0])) &&
                std::islower(static_cast<unsigned char>(code[1])))
        << code;
  }
}

TEST(MetaInfo, TuningValues) {
  const MetaInfo& meta = *MetaInfo::GetInstance();
  EXPECT_EQ(meta.stageCount, 1000);
  EXPECT_EQ(meta.everydayEventList, (std::vector<std::vector<int>>{{30, 0, 0, 0}}));
  EXPECT_EQ(meta.multiMapMin, 25);
  EXPECT_EQ(meta.multiMapMax, 85);
  EXPECT_EQ(meta.starMoveScaleList, (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(meta.starMoveAddList, (std::vector<int>{0, 30}));
  EXPECT_FLOAT_EQ(meta.multiPlayTime, 90.0f);
  EXPECT_FLOAT_EQ(meta.resultDelay, 1.1f);
  EXPECT_FLOAT_EQ(meta.tileSize, 100.0f);
  EXPECT_FLOAT_EQ(meta.boardSize.width, 720.0f);
  EXPECT_FLOAT_EQ(meta.boardSize.height, 720.0f);
}

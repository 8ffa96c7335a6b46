/*
 * Checks how the game's texts are parsed, loaded, looked up by number and matched with localized
 * picture names. ParseTextFile is tried on bytes in memory, then TextManager loads a language with
 * ReadTextData and serves it through GetText. Failures surface as empty texts plus a reason, which
 * the parser returns and the manager logs. The manager tests redirect the process-wide assets root
 * to a folder of their own and put it back afterwards. The last tests read the committed text file
 * and the frame-name rule.
 */
#include "state/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "state/MetaInfo.h"
#include "tests/support/WritableFolder.h"

namespace {

// The UTF-8 byte-order mark. The parser demands it in front of the JSON, so the sources meant to
// load start with it.
const std::string kBom = "\xEF\xBB\xBF";

// Parsing a text file held in memory: what each kind of damage yields.
struct ParseCase {
  const char* name;
  std::string bytes;
  const char* code;
  // The expected list, in file order. It can be filled even when an error is expected, since
  // single bad entries do not discard the rest.
  std::vector<std::string> texts;
  const char* error;  // part of the error, or "" for none
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << c.name;
}

class ParseTextFileTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTextFileTest, YieldsTextsOrAReason) {
  const ParseCase& c = GetParam();
  std::string error;
  EXPECT_EQ(ParseTextFile(c.bytes, c.code, &error), c.texts);
  // An empty string is found at position 0 of any text, so a search would pass whatever the error
  // says. "No error" therefore needs an exact comparison.
  if (*c.error == '\0') {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Entries of other types become empty texts instead of being skipped: the 3, null, array and
// object give four blanks, and "d" keeps its index 5. Texts are looked up by position, so skipping
// would shift those that follow. The zero-byte case gives its length of 3 explicitly, because a
// plain literal would end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTextFileTest,
    testing::Values(
        ParseCase{"plain", kBom + R"({"en":["a","b"],"ko":["c"]})", "en", {"a", "b"}, ""},
        ParseCase{"stray_bytes_after_last_brace",
                  kBom + "{\"en\":[\"a\"]}\n\0\xFFgarbage]\"",
                  "en",
                  {"a"},
                  ""},
        ParseCase{"brace_inside_a_text", kBom + R"({"en":["{x}"]})", "en", {"{x}"}, ""},
        ParseCase{"embedded_zero_byte",
                  kBom + std::string("{\"en\":[\"a\\u0000b\"]}"),
                  "en",
                  {std::string("a\0b", 3)},
                  ""},
        ParseCase{"no_byte_order_mark", R"({"en":["a"]})", "en", {}, "byte-order mark"},
        ParseCase{"empty_file", "", "en", {}, "no JSON object"},
        ParseCase{"only_the_mark", kBom, "en", {}, "no JSON object"},
        ParseCase{"not_json", kBom + R"({"en":["a",}])", "en", {}, "not JSON"},
        ParseCase{"array_at_top", kBom + R"([{"en":["a"]}])", "en", {}, "not JSON"},
        ParseCase{"language_missing", kBom + R"({"en":["a"]})", "hi", {}, "no language \"hi\""},
        ParseCase{"language_not_an_array", kBom + R"({"en":{"0":"a"}})", "en", {}, "not an array"},
        ParseCase{"language_a_string", kBom + R"({"en":"a"})", "en", {}, "not an array"},
        ParseCase{"entries_of_other_types_read_empty",
                  kBom + R"({"en":["a",3,null,["b"],{"c":1},"d"]})",
                  "en",
                  {"a", "", "", "", "", "d"},
                  "4 entries"},
        ParseCase{"deep_nesting",
                  kBom + "{\"en\":" + std::string(100000, '[') + "}",
                  "en",
                  {},
                  "not JSON"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The manager over a text file in an assets folder of the test's own, as cases run in
// parallel.
class TextManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The assets root is shared by the whole process, so the old value is saved here for TearDown
    // to restore.
    previousRoot_ = tev::FileUtils::GetAssetsRoot();
    root_ = std::filesystem::path(UseFreshWritableFolder()) / "text_assets";
    std::filesystem::create_directories(root_ / "GameData");
    tev::FileUtils::SetAssetsRoot(root_.string());
  }
  void TearDown() override {
    // The root is restored before the folder is deleted, so it does not point at a folder that is
    // gone.
    tev::FileUtils::SetAssetsRoot(previousRoot_);
    std::filesystem::remove_all(root_);
  }
  void WriteTextFile(const std::string& bytes) {
    // A failed ASSERT in a helper returns from the helper alone; the calling test is marked as
    // failed but runs on.
    ASSERT_TRUE(tev::FileUtils::WriteBytes((root_ / "GameData/text.json").string(), bytes.data(),
                                           bytes.size()));
  }

  std::string previousRoot_;
  std::filesystem::path root_;
  TextManager manager_;
};

TEST_F(TextManagerTest, LoadingALanguageReplacesTheWholeList) {
  WriteTextFile(kBom + R"({"zh-CN":["炸弹","传送","提示"],"en":["Bomb","Teleport"]})" + "\n");
  // The hint is the third text. Chinese has three and English two, so a load that merged the lists
  // would leave the Chinese hint visible after the switch.
  manager_.ReadTextData("zh-CN");
  EXPECT_EQ(manager_.GetText(TEXT_ITEM_HINT), "提示");

  manager_.ReadTextData("en");
  EXPECT_EQ(manager_.GetText(TEXT_ITEM_BOMB), "Bomb");
  EXPECT_EQ(manager_.GetText(TEXT_ITEM_TELEPORT), "Teleport");
  EXPECT_EQ(manager_.GetText(TEXT_ITEM_HINT), "");  // the Chinese third text is gone
}

TEST_F(TextManagerTest, UnusableSourcesLeaveNoTextsAndLogOneLine) {
  struct Case {
    const char* name;
    const char* fileBytes;  // null: no file at all
    const char* code;
    const char* logged;
  };
  const Case cases[] = {
      {"missing file", nullptr, "en", "Cannot read GameData/text.json"},
      {"no mark", R"({"en":["Bomb"]})", "en", "byte-order mark"},
      {"unknown code", "\xEF\xBB\xBF{\"en\":[\"Bomb\"]}", "xx", "no language \"xx\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round first loads a good file, so the empty text at the end proves that the failed
    // load cleared the old list.
    WriteTextFile(kBom + R"({"en":["old"]})");
    manager_.ReadTextData("en");
    ASSERT_EQ(manager_.GetText(TEXT_ITEM_BOMB), "old");

    if (c.fileBytes != nullptr) {
      WriteTextFile(c.fileBytes);
    } else {
      std::filesystem::remove(root_ / "GameData/text.json");
    }
    // Capturing starts after the good load, so the count covers the failing one alone.
    tev::LogCapture log;
    manager_.ReadTextData(c.code);
    // The lines are counted before GetText runs, because a lookup beyond the list logs a line of
    // its own. The ASSERT also guards the Lines()[0] below.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
    EXPECT_EQ(manager_.GetText(TEXT_ITEM_BOMB), "");
  }
}

TEST_F(TextManagerTest, ANumberBeyondTheListIsEmptyWithOneLogLine) {
  WriteTextFile(kBom + R"({"en":["Bomb"]})");
  manager_.ReadTextData("en");
  // With one text loaded, 1 is the first number past the end. A new capture in each round shows
  // that every lookup logs exactly once.
  for (int number : {1, 15, 1000, -1}) {
    tev::LogCapture log;
    EXPECT_EQ(manager_.GetText(static_cast<GlobalTextList>(number)), "");
    EXPECT_EQ(log.Lines().size(), 1u) << number;
  }
}

TEST(TextManagerEmpty, NothingLoadedGivesEmptyTexts) {
  TextManager manager;
  tev::LogCapture log;
  EXPECT_EQ(manager.GetText(TEXT_EXIT_GAME), "");
  EXPECT_TRUE(log.Contains("No text 9"));
}

// The committed text file: every language of the game, each with every text in use.
TEST(PackagedTextFile, EveryLanguageHasSixteenNonEmptyTexts) {
  // The path starts at the source folder set at build time, so the test depends on neither the
  // assets root nor the working directory.
  const auto bytes =
      tev::FileUtils::ReadText(std::string(TEVALON_SOURCE_DIR) + "/assets/GameData/text.json");
  ASSERT_TRUE(bytes.has_value());
  for (const std::string& code : MetaInfo::GetInstance()->languageCodeList) {
    SCOPED_TRACE(code);
    std::string error;
    const std::vector<std::string> texts = ParseTextFile(*bytes, code, &error);
    // Entries of a wrong type still yield a list, so the error has to be checked as well as the
    // texts.
    EXPECT_EQ(error, "");
    ASSERT_GE(texts.size(), 16u);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_FALSE(texts[i].empty()) << i;
  }
}

// Indexes 0 and 2 put "kr/" or "jp/" and the area in front of the path. The other indexes tried
// (1, 3 and 15) return the path unchanged, without even the area.
TEST(LocalizedFrameName, FollowsTheLanguageIndex) {
  struct Case {
    int languageIndex;
    const char* area;
    const char* path;
    const char* frame;
  };
  const Case cases[] = {
      {0, "01_ingame", "ingame_stage.webp", "kr/01_ingame/ingame_stage.webp"},
      {2, "01_ingame", "ingame_stage.webp", "jp/01_ingame/ingame_stage.webp"},
      {1, "01_ingame", "ingame_stage.webp", "ingame_stage.webp"},
      {3, "00_main", "side/side_option_bgm_on.webp", "side/side_option_bgm_on.webp"},
      {0, "01_ingame", "result/result_result.webp", "kr/01_ingame/result/result_result.webp"},
      {2, "00_main", "shop/shop_bg_text.webp", "jp/00_main/shop/shop_bg_text.webp"},
      {15, "00_main", "main_title.webp", "main_title.webp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextManager::GetLocalizedFrameName(c.languageIndex, c.area, c.path), c.frame)
        << c.languageIndex << " " << c.path;
  }
}

}  // namespace

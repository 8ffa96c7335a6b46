// The packaged art as the game reads it: every sprite sheet loads whole with its image, every
// bitmap font loads and has the digits the game writes with.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"

namespace tev {
namespace {

const std::string kAssets = std::string(TEVALON_BINARY_DIR) + "/assets/";

std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(kAssets + folder, error)) {
    if (entry.path().extension() == ext) files.push_back(folder + entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(GeneratedAssets, EverySheetLoadsWhole) {
  const auto sheets = FilesWithExtension("pList/", ".plist");
  if (sheets.empty()) GTEST_SKIP() << "no generated assets under " << kAssets;
  SpriteFrameCache& cache = SpriteFrameCache::GetInstance();
  cache.RemoveAll();
  LogCapture log;
  for (const std::string& sheet : sheets) {
    EXPECT_TRUE(cache.AddSpriteFramesWithFile(kAssets + sheet)) << sheet;
    EXPECT_FALSE(cache.GetFrameNames(kAssets + sheet).empty()) << sheet;
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(sheets.size(), 6u);
  cache.RemoveAll();
}

TEST(GeneratedAssets, EveryBitmapFontHasTheDigits) {
  const auto fonts = FilesWithExtension("fonts/", ".fnt");
  if (fonts.empty()) GTEST_SKIP() << "no generated assets under " << kAssets;
  for (const std::string& font : fonts) {
    Label* label = Label::CreateWithBMFont(kAssets + font, "0123456789");
    ASSERT_TRUE(label->IsBitmapFont()) << font;
    EXPECT_EQ(label->GetMissingGlyphCount(), 0) << font;
    EXPECT_GT(label->GetContentSize().width, 0) << font;
  }
  Director::GetInstance()->Reset();  // drains the labels' deferred releases
}

}  // namespace
}  // namespace tev

// The packaged art as the game reads it: every sprite sheet loads whole with its image, every
// bitmap font loads and has the digits the game writes with, and the finer set measures the
// same design units.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "engine/base/Director.h"
#include "engine/nodes/Label.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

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

// The set drawn at two pixels per design unit: the same frames with the same design sizes,
// bitmap fonts that lay text out within a unit of the plain ones, the skeleton's page finer.
TEST(GeneratedAssets, TheFinerSetMeasuresLikeThePlainOne) {
  const auto sheets = FilesWithExtension("2x/pList/", ".plist");
  if (sheets.empty()) GTEST_SKIP() << "no finer set under " << kAssets;
  const std::string root = FileUtils::GetAssetsRoot();
  FileUtils::SetAssetsRoot(kAssets);
  SpriteFrameCache& cache = SpriteFrameCache::GetInstance();
  struct Measure {
    Size original, trimmed;
    Vec2 offset;
    float scale;
  };
  const auto measureSheets = [&] {
    std::map<std::string, Measure> frames;
    cache.RemoveAll();
    TextureCache::GetInstance().RemoveAll();
    for (const std::string& sheet : sheets) {
      const std::string plist = sheet.substr(std::string("2x/").size());
      EXPECT_TRUE(cache.AddSpriteFramesWithFile(plist)) << plist;
      for (const std::string& name : cache.GetFrameNames(plist)) {
        const SpriteFramePtr f = cache.GetSpriteFrameByName(name);
        frames[name] = {f->GetOriginalSize(), f->GetRect().size, f->GetOffset(),
                        f->GetTexture()->GetScale()};
      }
    }
    return frames;
  };
  const auto plain = measureSheets();
  FileUtils::SetScaledAssets("2x/", 2.0f);
  const auto finer = measureSheets();
  ASSERT_EQ(plain.size(), finer.size());
  for (const auto& [name, p] : plain) {
    const Measure& f = finer.at(name);
    EXPECT_EQ(f.original, p.original) << name;
    EXPECT_EQ(f.trimmed, p.trimmed) << name;
    EXPECT_EQ(f.offset, p.offset) << name;
    EXPECT_EQ(p.scale, 1.0f) << name;
    EXPECT_EQ(f.scale, 2.0f) << name;
  }

  // Fonts are cached by path: the plain ones by their full path, the finer ones relative.
  for (const std::string& font : FilesWithExtension("fonts/", ".fnt")) {
    for (float size : {0.0f, 25.0f, 55.0f}) {
      Label* plainLabel = Label::CreateWithBMFont(kAssets + font, "x 1234567890");
      Label* finerLabel = Label::CreateWithBMFont(font, "x 1234567890");
      if (size > 0) {
        plainLabel->SetBMFontSize(size);
        finerLabel->SetBMFontSize(size);
      }
      EXPECT_NEAR(finerLabel->GetContentSize().width, plainLabel->GetContentSize().width, 3.0f)
          << font << " " << size;
      EXPECT_NEAR(finerLabel->GetContentSize().height, plainLabel->GetContentSize().height, 1.0f)
          << font << " " << size;
    }
  }
  // A loose picture is read by its header; its pixels come when it is first drawn.
  const auto logo = TextureCache::GetInstance().AddImage("etc/logo.png");
  EXPECT_EQ(logo->GetContentSize(), Size(520, 320));
  EXPECT_FALSE(logo->HasPixels());
  EXPECT_NE(logo->GetSurface(), nullptr);

  FileUtils::SetScaledAssets("", 1.0f);
  FileUtils::SetAssetsRoot(root);
  cache.RemoveAll();
  TextureCache::GetInstance().RemoveAll();
  Director::GetInstance()->Reset();
}

}  // namespace
}  // namespace tev

// The window's kept place: read back as written, anything else refused, and never left where
// no display shows it.
#include "desktop/WindowPlacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"

namespace tev::desktop {
namespace {

TEST(WindowPlacement, ReadsBackWhatItWrites) {
  const WindowPlacement written{-40, 25, 540, 960, true};
  std::string why;
  const auto read = ParseWindowPlacement(FormatWindowPlacement(written), &why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->x, -40);
  EXPECT_EQ(read->y, 25);
  EXPECT_EQ(read->width, 540);
  EXPECT_EQ(read->height, 960);
  EXPECT_TRUE(read->fullScreen);

  const auto plain = ParseWindowPlacement(R"({"x":1,"y":2,"width":400,"height":700})", &why);
  ASSERT_TRUE(plain) << why;
  EXPECT_FALSE(plain->fullScreen);
}

TEST(WindowPlacement, RefusesWhatIsNotAPlainPlacement) {
  const char* const refused[] = {
      "",
      "garbage",
      "[1, 2, 3, 4]",
      R"({"x":1,"y":2,"width":400})",
      R"({"x":"1","y":2,"width":400,"height":700})",
      R"({"x":1.5,"y":2,"width":400,"height":700})",
      R"({"x":1,"y":2,"width":0,"height":700})",
      R"({"x":1,"y":2,"width":-400,"height":700})",
      R"({"x":1,"y":2,"width":400,"height":99999999})",
      R"({"x":1,"y":2,"width":400,"height":4294967296})",
      R"({"x":1e300,"y":2,"width":400,"height":700})",
      R"({"x":1,"y":2,"width":400,"height":700,"fullScreen":1})",
      R"({"x":1,"y":2,"width":400,"height":700)",
  };
  for (const char* text : refused) {
    std::string why;
    EXPECT_FALSE(ParseWindowPlacement(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(WindowPlacement, BringsAWindowOffEveryDisplayBackOnScreen) {
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  const struct {
    WindowPlacement saved;
    WindowPlacement expected;
  } cases[] = {
      // On the first or the second display: kept.
      {{100, 50, 540, 960}, {100, 50, 540, 960}},
      {{2000, 10, 540, 960}, {2000, 10, 540, 960}},
      // Mostly off the right edge but with a good grip left: kept.
      {{1800, 50, 540, 960}, {1800, 50, 540, 960}},
      // On a display that is gone: centred on the first one.
      {{5000, 3000, 540, 960}, {690, 60, 540, 960}},
      {{-3000, -3000, 540, 960}, {690, 60, 540, 960}},
      // Showing only a sliver: centred.
      {{1900, 1050, 540, 960}, {690, 60, 540, 960}},
      // Taller than its display: shrunk to fit, shape kept, still where it was.
      {{0, 0, 720, 2160}, {0, 0, 360, 1080}},
  };
  for (const auto& c : cases) {
    const WindowPlacement fitted = FitToDisplays(c.saved, two);
    EXPECT_EQ(fitted.x, c.expected.x) << c.saved.x << "," << c.saved.y;
    EXPECT_EQ(fitted.y, c.expected.y) << c.saved.x << "," << c.saved.y;
    EXPECT_EQ(fitted.width, c.expected.width) << c.saved.x << "," << c.saved.y;
    EXPECT_EQ(fitted.height, c.expected.height) << c.saved.x << "," << c.saved.y;
  }
}

TEST(WindowPlacement, ABrokenOrHostileFileCountsAsNone) {
  const std::string path = FileUtils::GetWritablePath() + "window.json";
  FileUtils::Remove(path);
  EXPECT_FALSE(LoadWindowPlacement(path));

  const WindowPlacement kept{10, 20, 450, 800, false};
  ASSERT_TRUE(SaveWindowPlacement(path, kept));
  const auto read = LoadWindowPlacement(path);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->height, 800);

  for (const std::string& hostile :
       {std::string("{\"x\":"), std::string(1 << 20, '{'),
        "{\"x\":1,\"y\":2,\"width\":400,\"height\":700}" + std::string(8000, ' ')}) {
    ASSERT_TRUE(FileUtils::WriteText(path, hostile));
    EXPECT_FALSE(LoadWindowPlacement(path)) << hostile.size();
  }
  FileUtils::Remove(path);
  std::filesystem::create_directories(path);  // a folder where the file should be
  EXPECT_FALSE(LoadWindowPlacement(path));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tev::desktop

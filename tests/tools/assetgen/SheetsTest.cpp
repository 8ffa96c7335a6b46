// Every sheet the game loads parses, holds every frame the game names, and packs its frames
// inside its image without overlaps; every other listed file exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/tools/assetgen/AssetFiles.h"
#include "tools/assetgen/FrameList.h"

namespace {

using assetgen::RequiredSheets;
using assetgen::SheetSpec;
using assettest::Sheet;

TEST(Sheets, EveryListedFileExists) {
  for (const std::string& file : assetgen::RequiredFiles()) {
    EXPECT_TRUE(std::filesystem::is_regular_file(assettest::AssetPath(file))) << file;
  }
}

TEST(Sheets, ParseAndNameTheirImage) {
  for (const SheetSpec& spec : RequiredSheets()) {
    const auto xml = assettest::ReadAsset(spec.plist);
    ASSERT_TRUE(xml) << spec.plist;
    std::string error;
    // Parsed again here because Sheet drops the parser's error text, which the failure message
    // needs.
    const auto sheet = tev::ParseSpriteSheet(*xml, &error);
    ASSERT_TRUE(sheet) << spec.plist << ": " << error;
    EXPECT_EQ(sheet->textureFileName, spec.image);
    // The lookup throws when the sheet names another image; the comparison above has by then
    // reported both names.
    const auto& image = Sheet(spec.plist).pages.at(spec.image);
    ASSERT_TRUE(image) << spec.image;
    EXPECT_EQ(sheet->size.width, cairo_image_surface_get_width(image.get())) << spec.plist;
    EXPECT_EQ(sheet->size.height, cairo_image_surface_get_height(image.get())) << spec.plist;
  }
}

TEST(Sheets, HoldEveryRequiredFrame) {
  for (const SheetSpec& spec : RequiredSheets()) {
    std::set<std::string> present;
    // A sheet that failed to load has no frames, so each of its required frames is reported as
    // lacking. Extra frames are allowed.
    for (const tev::SheetFrame& f : Sheet(spec.plist).sheet.frames) present.insert(f.name);
    for (const assetgen::FrameSpec& frame : spec.frames) {
      EXPECT_TRUE(present.count(frame.name)) << spec.plist << " lacks " << frame.name;
    }
  }
}

TEST(Sheets, NoFrameNameInTwoSheets) {
  // The frame cache keys frames by name alone: a second sheet would silently win.
  std::map<std::string, std::string> owner;
  for (const SheetSpec& spec : RequiredSheets()) {
    for (const tev::SheetFrame& f : Sheet(spec.plist).sheet.frames) {
      // When the name is already taken, emplace changes nothing and returns the first entry, so
      // the message can name both sheets. A name repeated within one sheet fails as well, with the
      // same plist shown twice.
      const auto [it, added] = owner.emplace(f.name, spec.plist);
      EXPECT_TRUE(added) << f.name << " is in " << it->second << " and " << spec.plist;
    }
  }
}

TEST(Sheets, FramesLieInsideTheImageAndApart) {
  for (const SheetSpec& spec : RequiredSheets()) {
    const auto& loaded = Sheet(spec.plist);
    const auto& frames = loaded.sheet.frames;
    for (size_t i = 0; i < frames.size(); ++i) {
      const tev::Rect& a = frames[i].rect;
      cairo_surface_t* page = loaded.PageOf(frames[i]);
      ASSERT_NE(page, nullptr) << frames[i].name << " on " << frames[i].textureFileName;
      EXPECT_GE(a.origin.x, 0) << frames[i].name;
      EXPECT_GE(a.origin.y, 0) << frames[i].name;
      EXPECT_LE(a.origin.x + a.size.width, cairo_image_surface_get_width(page)) << frames[i].name;
      EXPECT_LE(a.origin.y + a.size.height, cairo_image_surface_get_height(page)) << frames[i].name;
      // The packed size must equal the source size, so frames are stored untrimmed and FramePixels
      // returns the full picture.
      EXPECT_EQ(a.size.width, frames[i].sourceSize.width) << frames[i].name;
      EXPECT_EQ(a.size.height, frames[i].sourceSize.height) << frames[i].name;
      // Starting at i + 1 compares each pair once and no frame with itself.
      for (size_t k = i + 1; k < frames.size(); ++k) {
        // Frames on different pages may share coordinates.
        if (frames[k].textureFileName != frames[i].textureFileName) continue;
        const tev::Rect& b = frames[k].rect;
        // Two rectangles are apart when one ends at or before the other's start on either axis.
        // Touching is allowed: a frame at x 0, 100 wide, and one at x 100 pass, since 100 <= 100.
        const bool apart =
            a.origin.x + a.size.width <= b.origin.x || b.origin.x + b.size.width <= a.origin.x ||
            a.origin.y + a.size.height <= b.origin.y || b.origin.y + b.size.height <= a.origin.y;
        EXPECT_TRUE(apart) << frames[i].name << " overlaps " << frames[k].name;
      }
    }
  }
}

TEST(Sheets, FrameSizesFitTheLayout) {
  // Sizes the scenes rely on: board cells are 100 units, flags are shown at 101 x 69.
  const struct {
    const char* frame;
    int width, height;
  } cases[] = {
      {"tile/tile00.webp", 100, 100},
      {"tile/tile01.webp", 100, 100},
      {"tile/in/land00.webp", 100, 100},
      {"tile/out/land15.webp", 100, 100},
      {"ingame_goal.webp", 100, 100},
      {"ingame_item_use.webp", 100, 100},
      {"ingame_item_x.webp", 100, 100},
      {"kr.webp", 101, 69},
      {"none.webp", 101, 69},
      {"ingame_top.webp", 720, 228},
      {"ingame_bottom.webp", 720, 152},
  };
  // The frame is looked up by name in the required sheets, so moving it from one to another does
  // not matter here.
  for (const auto& c : cases) {
    const auto pixels = assettest::FramePixels(c.frame);
    ASSERT_TRUE(pixels) << c.frame;
    EXPECT_EQ(cairo_image_surface_get_width(pixels.get()), c.width) << c.frame;
    EXPECT_EQ(cairo_image_surface_get_height(pixels.get()), c.height) << c.frame;
  }
}

bool EndsWith(const std::string& text, const std::string& end) {
  // The text must be longer than the ending, so a bare ".webp" does not count as a file name. The
  // same test keeps the subtraction from wrapping below zero.
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The string literals of a C++ source that name a packaged picture, font or skeleton file,
// comments left out.
std::vector<std::string> PictureLiterals(const std::string& source) {
  std::vector<std::string> names;
  // A single pass in which comments, character literals and strings are each consumed whole, so a
  // quote inside a comment opens no string. Each branch leaves i on a character it has dealt with,
  // and the loop's own step moves past it.
  for (size_t i = 0; i < source.size(); ++i) {
    if (source.compare(i, 2, "//") == 0) {
      i = source.find('\n', i);
      if (i == std::string::npos) break;
    } else if (source.compare(i, 2, "/*") == 0) {
      i = source.find("*/", i);
      if (i == std::string::npos) break;
    } else if (source[i] == '\'' && i + 2 < source.size()) {
      // Moves i to the closing quote: two characters on for 'a', three for an escape such as '\n'.
      // Without this, a quoted double quote would start a string and shift all that follow.
      i += source[i + 1] == '\\' ? 3 : 2;  // a character literal such as '"'
    } else if (source[i] == '"') {
      std::string text;
      for (++i; i < source.size() && source[i] != '"'; ++i) {
        // Skips the backslash and keeps the character after it, so an escaped quote does not end
        // the literal.
        if (source[i] == '\\') ++i;
        text += source[i];
      }
      // A .json name counts only below "spine/"; other JSON literals are ignored. The ending tests
      // also ensure the text is not empty before its first character is read below.
      const bool asset = EndsWith(text, ".webp") || EndsWith(text, ".png") ||
                         EndsWith(text, ".fnt") || EndsWith(text, ".atlas") ||
                         (text.rfind("spine/", 0) == 0 && EndsWith(text, ".json"));
      // Names with a format in them are computed; the frame list holds what they give.
      if (asset && text.find('%') == std::string::npos && text[0] != '.') names.push_back(text);
    }
  }
  return names;
}

TEST(Sheets, EveryAssetTheGameNamesExists) {
  const std::vector<std::string> files = assetgen::RequiredFiles();
  // File paths and frame names share one set, because a literal in the game's code may be either.
  // It must match an entry exactly, folder included.
  std::set<std::string> available(files.begin(), files.end());
  for (const SheetSpec& spec : RequiredSheets()) {
    for (const tev::SheetFrame& f : Sheet(spec.plist).sheet.frames) available.insert(f.name);
  }
  const std::filesystem::path classes = std::filesystem::path(TEVALON_SOURCE_DIR) / "Classes";
  // A missing source folder makes the iterator throw, so the test cannot pass by having scanned
  // nothing.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(classes)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::ostringstream text;
    text << in.rdbuf();
    for (const std::string& name : PictureLiterals(text.str())) {
      EXPECT_TRUE(available.count(name)) << entry.path().filename().string() << " names \"" << name
                                         << "\", which no sheet or file provides";
    }
  }
}

TEST(Sheets, LooseImagesHaveTheirFormats) {
  const auto png = assettest::ReadAsset("etc/logo.png");
  ASSERT_TRUE(png);
  // The PNG signature starts with a byte that is not a letter, so the name sits at offsets 1 to 3.
  EXPECT_EQ(png->substr(1, 3), "PNG");
  const auto webp = assettest::ReadAsset("etc/cross_close.webp");
  ASSERT_TRUE(webp);
  // A WebP file opens with "RIFF", four bytes of size, then "WEBP", which makes 12 bytes. Checking
  // the length first keeps the substr at offset 8 from throwing on a shorter file.
  ASSERT_GE(webp->size(), 12u);
  EXPECT_EQ(webp->substr(0, 4), "RIFF");
  EXPECT_EQ(webp->substr(8, 4), "WEBP");
}

}  // namespace

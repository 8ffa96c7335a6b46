// Every packaged asset the game names: the frames of each sprite sheet (fixed names and the
// computed ones: tile parities, wall masks, worker frames, localized variants, flags) and the
// loose files. The asset tool generates exactly this list and the asset tests check it.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Pictures with written words come in three variants, picked by the player's language.
enum class Lang { English, Korean, Japanese };

struct FrameSpec {
  std::string name;  // the sprite-frame name the game asks for
  std::string art;   // the picture drawn for it (the name without its language prefix)
  Lang lang = Lang::English;
};

// How a sheet's frames are spread over images: frames never on screen together go on pages
// of their own, so only the pages drawn need be in memory.
enum class Pages {
  One,
  ByLanguage,  // the plain words, the Korean ones, the Japanese ones
  ByFewFlags,  // a handful of flags a page: a match shows two
  EachFrame,   // large pictures of popups, which show one or two of them at a time
};

struct SheetSpec {
  std::string plist;  // relative to the assets root, e.g. "pList/01_ingame.plist"
  std::string image;  // the sheet image beside it, e.g. "01_ingame.png": the first page
  std::vector<FrameSpec> frames;
  Pages pages = Pages::One;
};

// The image frame `index` of `sheet` is packed on: the sheet's image for the first page,
// else its name with "_kr", "_jp" or "_N" before the extension.
std::string PageImage(const SheetSpec& sheet, size_t index);
// Every image of `sheet`, the first page first.
std::vector<std::string> PageImages(const SheetSpec& sheet);

// The sheets in the order the game loads them.
std::vector<SheetSpec> RequiredSheets();

// Bitmap fonts, relative to the assets root ("fonts/num.fnt" ...).
std::vector<std::string> RequiredFonts();

// Sounds, relative to the assets root ("audio/ogg/eff/1.ogg" ...).
std::vector<std::string> RequiredSounds();

// Loose pictures read as files, not sheet frames.
std::vector<std::string> RequiredImageFiles();

// The skeleton animations every skeleton file must hold.
std::vector<std::string> RequiredAnimations();

// Every file the generator writes, sheets, fonts and skeleton included.
std::vector<std::string> RequiredFiles();

}  // namespace assetgen

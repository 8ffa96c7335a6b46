/*
 * Builds the lists of sheets, frames and loose files from fixed names, numbered series and data
 * read from MetaInfo. Each sheet function fills a SheetSpec through the Add helpers, and
 * RequiredSheets gathers the results. PageImage derives from a frame's language or index which
 * image it goes on, PageImages collects those images, and RequiredFiles joins them with the plist,
 * font, sound, picture and skeleton paths. Nothing is cached: a call rebuilds its list, so star
 * buttons, shop buttons and flags follow what MetaInfo holds at that moment. Frame order matters
 * on the flag and addImg sheets, where the index picks the page.
 */
#include "tools/assetgen/FrameList.h"

#include <algorithm>

#include <cstdio>

#include "state/MetaInfo.h"

namespace assetgen {
namespace {

// `format` must hold exactly one int conversion: "%02d" turns 7 into "07". The buffer cuts the
// result at 63 characters, well above the names built here.
std::string Numbered(const char* format, int n) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, n);
  return buffer;
}

// Name and art are equal because these pictures have no language variants. English is just a
// filler here: PageImage reads the language only for ByLanguage sheets.
void AddPlain(SheetSpec& sheet, std::initializer_list<const char*> names) {
  for (const char* name : names) sheet.frames.push_back({name, name, Lang::English});
}

// Both ends are included, so 0 to 9 adds ten frames; a `last` below `first` adds none.
void AddSeries(SheetSpec& sheet, const char* format, int first, int last) {
  for (int i = first; i <= last; ++i) {
    std::string name = Numbered(format, i);
    sheet.frames.push_back({name, name, Lang::English});
  }
}

// Localized pictures by area: the plain path for most languages, "kr/<area>/path" for
// Korean and "jp/<area>/path" for Japanese.
const char* const kMainWords[] = {
    "main_everyday.webp",
    "main_title.webp",
    "shop/shop_bg_text.webp",
    "side/side_gamecenter_achieve.webp",
    "side/side_gamecenter_leader.webp",
    "side/side_gamecenter_multi.webp",
    "side/side_gamecenter_sign_in.webp",
    "side/side_gamecenter_sign_out.webp",
    "side/side_option_bgm_off.webp",
    "side/side_option_bgm_on.webp",
    "side/side_option_effect_off.webp",
    "side/side_option_effect_on.webp",
};
const char* const kIngameWords[] = {
    "ingame_moves.webp",
    "ingame_stage.webp",
    "ingame_target.webp",
    "pause/pause_bt_continue.webp",
    "pause/pause_bt_exit.webp",
    "pause/pause_bt_retry.webp",
    "result/result_best.webp",
    "result/result_bt_view.webp",
    "result/result_moves.webp",
    "result/result_multi_draw.webp",
    "result/result_multi_lose.webp",
    "result/result_multi_win.webp",
    "result/result_result.webp",
    "result/result_stage.webp",
};

// The array is taken by reference so that N is deduced and a new word in a table needs no count
// changed elsewhere.
template <size_t N>
void AddWords(SheetSpec& sheet, const char* area, const char* const (&paths)[N]) {
  // Every path adds three frames that share one art name and differ in language. With area
  // "00_main", "main_title.webp" also gives "kr/00_main/main_title.webp" and
  // "jp/00_main/main_title.webp".
  for (const char* path : paths) {
    sheet.frames.push_back({path, path, Lang::English});
    sheet.frames.push_back({std::string("kr/") + area + "/" + path, path, Lang::Korean});
    sheet.frames.push_back({std::string("jp/") + area + "/" + path, path, Lang::Japanese});
  }
}

SheetSpec MainSheet() {
  SheetSpec sheet{"pList/00_main.plist", "00_main.png", {}};
  AddPlain(sheet, {"main_top_bt_option.webp", "main_resources_gold.webp", "main_bt_shop.webp",
                   "main_stage_bt_unlock.webp", "main_stage_bt_lock.webp", "side/side_bg.webp",
                   "shop/shop_bg.webp", "shop/shop_x.webp"});
  // One stage button per star count, 0 up to the number of star thresholds plus one.
  const int maxStars = static_cast<int>(MetaInfo::GetInstance()->starMoveAddList.size()) + 1;
  // Two thresholds make maxStars 3, which adds star0 to star3: four frames.
  AddSeries(sheet, "main_stage_bt_star%d.webp", 0, maxStars);
  // A bundle button per item kind the shop can show: the highest kind with a count.
  std::vector<bool> shown(3, false);
  // Counting down and stopping at the first kind with a count means a bundle marks one button at
  // most. Counts of {5, 0, 2} mark kind 2 only, and a bundle whose counts are all zero marks none.
  for (const ShopItemInfo& bundle : MetaInfo::GetInstance()->shopItemList) {
    for (int kind = static_cast<int>(bundle.countList.size()) - 1; kind >= 0; --kind) {
      if (bundle.countList[kind] >= 1) {
        shown[kind] = true;
        break;
      }
    }
  }
  // Kinds count from 0 but the file names from 1, so kind 2 becomes "shop/shop_bt_item3.webp".
  // Going through `shown` also keeps a kind used by several bundles from being added twice.
  for (int kind = 0; kind < 3; ++kind) {
    if (shown[kind]) AddSeries(sheet, "shop/shop_bt_item%d.webp", kind + 1, kind + 1);
  }
  return sheet;
}

SheetSpec IngameSheet() {
  SheetSpec sheet{"pList/01_ingame.plist", "01_ingame.png", {}};
  AddSeries(sheet, "tile/tile%02d.webp", 0, 1);
  // Land frames run from 00 to 15, one for each value of a four-bit wall mask, in an inner and an
  // outer set.
  AddSeries(sheet, "tile/in/land%02d.webp", 0, 15);
  AddSeries(sheet, "tile/out/land%02d.webp", 0, 15);
  AddPlain(sheet, {"ingame_goal.webp", "ingame_box_goal.webp", "ingame_box_normal.webp"});
  AddSeries(sheet, "ingame_ch_idle%02d.webp", 0, 9);
  AddSeries(sheet, "ingame_ch_walk%02d.webp", 0, 7);
  AddSeries(sheet, "ingame_ch_work%02d.webp", 0, 13);
  AddSeries(sheet, "ingame_ch_after%02d.webp", 0, 9);
  AddPlain(sheet, {"ingame_top.webp",
                   "ingame_star.webp",
                   "stage.webp",
                   "ingame_bt_pause.webp",
                   "multi/multi_top.webp",
                   "multi/multi_gage.webp",
                   "ingame_bt_right.webp",
                   "ingame_bt_up.webp",
                   "ingame_bt_left.webp",
                   "ingame_bt_down.webp",
                   "ingame_bt_restart.webp",
                   "ingame_bt_undo.webp",
                   "ingame_bt_boom.webp",
                   "ingame_bt_teleport.webp",
                   "ingame_bt_hint.webp",
                   "ingame_item_numbox.webp",
                   "ingame_bottom.webp",
                   "ingame_item_boom.webp",
                   "ingame_item_teleport.webp",
                   "ingame_item_hint.webp",
                   "ingame_item_explain.webp",
                   "ingame_item_x.webp",
                   "ingame_item_use.webp",
                   "ingame_item_use2.webp",
                   "ingame_item_hint_left.webp",
                   "ingame_item_hint_right.webp",
                   "ingame_item_hint_playtime.webp",
                   "ingame_item_hint_play.webp",
                   "ingame_item_hint_skip.webp",
                   "result/result_star.webp",
                   "result/result_gold.webp",
                   "result/result_bt_exit.webp",
                   "result/result_bt_retry.webp",
                   "result/result_bt_next.webp",
                   "result/result_multi_reward.webp",
                   "result/result_multi_+.webp",
                   "pause/pause_select.webp"});
  AddSeries(sheet, "pause/pause_bt_control%d.webp", 1, 3);
  return sheet;
}

SheetSpec CommonSheet() {
  SheetSpec sheet{"pList/02_common.plist", "02_common.png", {}};
  AddPlain(sheet, {"popup.webp", "bt_yes.webp", "bt_no.webp", "bt_yes2.webp", "bt_no2.webp",
                   "bt_close.webp", "matching_vs.webp"});
  return sheet;
}

SheetSpec LanguageSheet() {
  SheetSpec sheet{"pList/04_language.plist", "04_language.png", {}, Pages::ByLanguage};
  // The area string becomes the folder after "kr/" or "jp/" in the frame name, so changing it
  // renames those frames.
  AddWords(sheet, "00_main", kMainWords);
  AddWords(sheet, "01_ingame", kIngameWords);
  return sheet;
}

SheetSpec FlagSheet() {
  SheetSpec sheet{"pList/flag.plist", "flag.png", {}, Pages::ByFewFlags};
  // Flags are paged by their position in this list, so inserting a code shifts later flags and can
  // move them to another page. "none.webp" comes last and lands on the last page.
  for (const std::string& code : MetaInfo::GetInstance()->countryCodeList) {
    sheet.frames.push_back({code + ".webp", code + ".webp", Lang::English});
  }
  AddPlain(sheet, {"none.webp"});
  return sheet;
}

SheetSpec AddImgSheet() {
  // With one frame a page, the position in this list sets the image name: "bggold.png" goes on
  // "addImg.png", "bgitem.png" on "addImg_1.png" and so on. Reordering the names changes which
  // file holds which picture.
  SheetSpec sheet{"pList/addImg.plist", "addImg.png", {}, Pages::EachFrame};
  AddPlain(sheet, {"bggold.png", "bgitem.png", "bgview.png", "biggold.png", "bigitem.png",
                   "close.png", "closeitem.png", "getbg.png", "getbgf.png", "getgold.png",
                   "btnok.png", "gold.png", "item.png", "velmora.png"});
  return sheet;
}

constexpr size_t kFlagsPerPage = 8;

// Inserts before the last dot: "04_language.png" with "_kr" gives "04_language_kr.png". The name
// must contain a dot, otherwise the second substr throws.
std::string WithSuffix(const std::string& image, const std::string& suffix) {
  const size_t dot = image.rfind('.');
  return image.substr(0, dot) + suffix + image.substr(dot);
}

}  // namespace

// `index` must be a valid frame index for ByLanguage sheets, where the frame itself is read; the
// paged kinds use just the number, and One ignores it.
std::string PageImage(const SheetSpec& sheet, size_t index) {
  switch (sheet.pages) {
    case Pages::One:
      return sheet.image;
    case Pages::ByLanguage: {
      const Lang lang = sheet.frames[index].lang;
      return lang == Lang::Korean     ? WithSuffix(sheet.image, "_kr")
             : lang == Lang::Japanese ? WithSuffix(sheet.image, "_jp")
                                      : sheet.image;
    }
    case Pages::ByFewFlags:
    case Pages::EachFrame: {
      // Integer division groups the flags: indexes 0 to 7 give page 0, the plain image name, and
      // index 17 gives page 2, "flag_2.png".
      const size_t page = sheet.pages == Pages::EachFrame ? index : index / kFlagsPerPage;
      return page == 0 ? sheet.image : WithSuffix(sheet.image, "_" + std::to_string(page));
    }
  }
  // Each enumerator returns inside the switch; this covers a value outside the enum, so that the
  // function cannot end without a result.
  return sheet.image;
}

std::vector<std::string> PageImages(const SheetSpec& sheet) {
  std::vector<std::string> images;
  for (size_t i = 0; i < sheet.frames.size(); ++i) {
    const std::string image = PageImage(sheet, i);
    // Many frames share an image, so a name is kept only the first time it turns up. The linear
    // search is cheap for so few pages.
    if (std::find(images.begin(), images.end(), image) == images.end()) images.push_back(image);
  }
  // The first page is the sheet's own image, whatever frame comes first.
  std::stable_partition(images.begin(), images.end(),
                        [&sheet](const std::string& image) { return image == sheet.image; });
  return images;
}

std::vector<SheetSpec> RequiredSheets() {
  return {MainSheet(), IngameSheet(), CommonSheet(), LanguageSheet(), FlagSheet(), AddImgSheet()};
}

std::vector<std::string> RequiredFonts() {
  return {"fonts/num.fnt", "fonts/num_stageon.fnt", "fonts/stage_num.fnt",
          "fonts/stage_num_lock.fnt", "fonts/stage_num_unlock.fnt"};
}

std::vector<std::string> RequiredSounds() {
  std::vector<std::string> sounds = {"audio/ogg/bgm/7.ogg", "audio/ogg/bgm/8.ogg"};
  // Effects 1 to 6 are numbered files; the two "snd" names do not fit the series and are added by
  // hand.
  for (int i = 1; i <= 6; ++i) sounds.push_back(Numbered("audio/ogg/eff/%d.ogg", i));
  sounds.push_back("audio/ogg/eff/snd05.ogg");
  sounds.push_back("audio/ogg/eff/snd07.ogg");
  return sounds;
}

std::vector<std::string> RequiredImageFiles() {
  return {"etc/logo.png", "etc/cross_close.webp"};
}

// These are names inside the skeleton data, not paths, so RequiredFiles leaves them out.
std::vector<std::string> RequiredAnimations() {
  return {"effect_bomb", "teleport1",  "teleport2",   "ingame_star", "ingame_star2",
          "result_star", "result_new", "result_next", "everyday"};
}

std::vector<std::string> RequiredFiles() {
  std::vector<std::string> files;
  for (const SheetSpec& sheet : RequiredSheets()) {
    files.push_back(sheet.plist);
    // Page images are bare file names, so the plist folder is put in front; the plist path already
    // contains it.
    for (const std::string& image : PageImages(sheet)) files.push_back("pList/" + image);
  }
  for (const std::string& font : RequiredFonts()) {
    files.push_back(font);
    // Dropping the four characters of ".fnt" gives the glyph image beside the font:
    // "fonts/num.fnt" pairs with "fonts/num.png". A font listed with an extension of another
    // length would get a wrong name.
    files.push_back(font.substr(0, font.size() - 4) + ".png");
  }
  for (const std::string& sound : RequiredSounds()) files.push_back(sound);
  for (const std::string& image : RequiredImageFiles()) files.push_back(image);
  files.insert(files.end(), {"spine/kalvex.json", "spine/kalvex.atlas", "spine/kalvex.png"});
  return files;
}

}  // namespace assetgen

// Pictures with words, each in English (the plain path), Korean ("kr/") and Japanese
// ("jp/"). Every variant keeps the size of the plain picture, so labels placed beside it
// line up whatever the language.
#include <cmath>
#include <string>

#include "tools/assetgen/art/Art.h"
#include "tools/assetgen/art/Icons.h"

namespace assetgen {
namespace {

using namespace palette;

// One text in three languages. It holds bare pointers and frees nothing, so the strings must
// outlive it; the literals used below last for the whole run, which makes copying a Words into a
// lambda cheap and valid.
struct Words {
  const char* english;
  const char* korean;
  const char* japanese;
  // English is the fallback: a language other than Korean or Japanese gets it.
  const char* Pick(Lang lang) const {
    return lang == Lang::Korean ? korean : lang == Lang::Japanese ? japanese : english;
  }
};

// Has the same fallback as Words::Pick, so the script set in a style matches the text drawn with
// it. A new language has to be added to both.
Script ScriptOf(Lang lang) {
  return lang == Lang::Korean     ? Script::Korean
         : lang == Lang::Japanese ? Script::Japanese
                                  : Script::Latin;
}

// Sets just script and size; the other fields keep TextStyle's defaults until the caller overrides
// them.
TextStyle Style(Lang lang, double size) {
  TextStyle style;
  style.script = ScriptOf(lang);
  style.size = size;
  return style;
}

// The letter size follows the height, so 34 high gives 20.4 and 40 high gives 24.
void Caption(cairo_t* cr, Lang lang, const Words& words, double w, double h) {
  TextStyle style = Style(lang, h * 0.6);
  style.top = Hex(0xfff7d6);
  style.bottom = Hex(0xffd36b);
  style.outline = 3;
  style.shadow = 2;
  Text(cr, words.Pick(lang), w / 2, h / 2, w, style);
}

// Proportions come from w and h, while outlines and edge insets are fixed pixels. The text sits at
// 0.38 h because the band bows upward: at h = 110 its middle runs from about 4.8 to 79.2, centred
// near 42.
void Ribbon(cairo_t* cr, Lang lang, const Words& words, double w, double h, Rgb color) {
  // Folded tails behind, then the band.
  for (int side = -1; side <= 1; side += 2) {
    // Subtracting side * something moves inward on both sides, so one path serves left and right.
    // At w = 420 the left tail runs from 3 to 70.2, with its notch at 24.
    const double x = side < 0 ? 3 : w - 3;
    cairo_move_to(cr, x, h * 0.3);
    cairo_line_to(cr, x - side * w * 0.16, h * 0.3);
    cairo_line_to(cr, x - side * w * 0.16, h - 6);
    cairo_line_to(cr, x, h - 6);
    cairo_line_to(cr, x - side * w * 0.05, h * 0.65);
    cairo_close_path(cr);
    SetColor(cr, Darker(color, 0.3));
    FillAndOutline(cr, 5);
  }
  // Starts at 0.08 w, which is 33.6 at w = 420, so the band covers the tails' inner ends up to
  // 70.2. It has to be painted after them.
  cairo_move_to(cr, w * 0.08, 10);
  cairo_curve_to(cr, w * 0.35, 3, w * 0.65, 3, w * 0.92, 10);
  cairo_line_to(cr, w * 0.92, h * 0.78);
  cairo_curve_to(cr, w * 0.65, h * 0.7, w * 0.35, h * 0.7, w * 0.08, h * 0.78);
  cairo_close_path(cr);
  SetVertical(cr, Lighter(color, 0.25), color, 0, h * 0.8);
  FillAndOutline(cr, 6);
  TextStyle style = Style(lang, h * 0.42);
  style.outline = 5;
  Text(cr, words.Pick(lang), w / 2, h * 0.38, w * 0.74, style);
}

// Icon and text are placed by height. The icon ends at 0.82 h and the text area runs from 0.9 h to
// w - 0.4 h, so they never meet: at 400 x 100 that is 82, then 90 to 360.
void WordButton(cairo_t* cr, Lang lang, const Words& words, double w, double h, Rgb color,
                void (*icon)(cairo_t*, double, double, double)) {
  RaisedBox(cr, 0, 0, w, h, h * 0.34, color, 8);
  // The 8 repeats the last RaisedBox argument, so change both together. At h = 100 the content
  // centres on 46 instead of 50.
  const double cy = (h - 8) / 2;
  icon(cr, h * 0.55, cy, h * 0.27);
  TextStyle style = Style(lang, h * 0.4);
  style.outline = 5;
  Text(cr, words.Pick(lang), w / 2 + h * 0.25, cy, w - h * 1.3, style);
}

// The box starts at y = 10 with or without a crown, so the three results line up. The crown's
// points are fixed for a width of 230: x 90 to 140, centred on 115, rising 8 above the box. The
// text is drawn last and stays on top.
void Outcome(cairo_t* cr, Lang lang, const Words& words, Rgb color, bool crown) {
  const double w = 230, h = 90;
  RaisedBox(cr, 10, 10, w - 20, h - 10, 30, color, 7);
  if (crown) {
    cairo_move_to(cr, 90, 20);
    cairo_line_to(cr, 95, 0 + 4);
    cairo_line_to(cr, 107, 14);
    cairo_line_to(cr, 115, 2);
    cairo_line_to(cr, 123, 14);
    cairo_line_to(cr, 135, 4);
    cairo_line_to(cr, 140, 20);
    cairo_close_path(cr);
    SetColor(cr, kGold);
    FillAndOutline(cr, 3);
  }
  TextStyle style = Style(lang, 42);
  style.outline = 5;
  Text(cr, words.Pick(lang), w / 2, 10 + (h - 17) / 2, w - 40, style);
}

void Title(cairo_t* cr, Lang lang) {
  const double w = 416;
  static const Words kName = {"TEVALON", "테발론", "テバロン"};
  static const Words kLine = {"WAREHOUSE PUZZLE", "창고 퍼즐", "倉庫パズル"};
  // A crate behind the name, the game's mark.
  cairo_save(cr);
  // Moving the origin first makes the crate turn about its own centre. The restore afterwards
  // keeps the tilt away from the name and the tagline.
  cairo_translate(cr, 46, 70);
  cairo_rotate(cr, -0.15);
  icons::Crate(cr, 0, 0, 34);
  cairo_restore(cr);
  TextStyle name = Style(lang, 66);
  name.top = Hex(0xfffbe6);
  name.bottom = Hex(0xffd04a);
  name.outline = 7;
  name.shadow = 5;
  // The text area is 316 wide around x = 238, so it starts at 80, just where the crate's radius
  // ends (46 + 34).
  Text(cr, kName.Pick(lang), w / 2 + 30, 66, w - 100, name);
  RoundedRect(cr, 110, 108, w - 150, 36, 18);
  SetColor(cr, Hex(0x5c2f14));
  FillAndOutline(cr, 3);
  TextStyle line = Style(lang, 22);
  line.outline = 2;
  line.shadow = 0;
  // Centred in the strip, which spans x 110 to 376, with 10 spare at each end.
  Text(cr, kLine.Pick(lang), 110 + (w - 150) / 2.0, 126, w - 170, line);
}

// Position and width are fixed for a 300 x 80 picture; another size needs new numbers here.
void Heading(cairo_t* cr, Lang lang, const Words& words) {
  TextStyle style = Style(lang, 58);
  style.outline = 6;
  style.shadow = 4;
  Text(cr, words.Pick(lang), 150, 40, 300, style);
}

// The 130 x 130 tiles of the option panel and the pause popup: an icon and a caption band.
void TileButton(cairo_t* cr, Lang lang, const Words& words, Rgb color,
                void (*icon)(cairo_t*, double, double, double), const char* state = nullptr,
                bool off = false) {
  const double s = 130;
  // When off, grey replaces the given colour here and in the caption band.
  RaisedBox(cr, 0, 0, s, s, 30, off ? kGrey : color, 7);
  icon(cr, s / 2, 48, 30);
  // Drawn after the icon so that it crosses over it.
  if (off) icons::Slash(cr, s / 2, 48, 30);
  // Starts at 83, 5 below the icon's lowest reach (48 + 30), and is centred on y = 99, where the
  // caption goes.
  RoundedRect(cr, 11, 83, s - 22, 32, 14);
  SetColor(cr, Darker(off ? kGrey : color, 0.4));
  cairo_fill(cr);
  TextStyle style = Style(lang, 20);
  style.outline = 3;
  style.shadow = 1;
  std::string text = words.Pick(lang);
  // Joined with a space, as in "MUSIC ON"; without a state the caption is the words alone.
  if (state) text += std::string(" ") + state;
  Text(cr, text, s / 2, 99, s - 26, style);
}

// Door takes an extra flag and doesn't fit the icon pointer TileButton expects; these two wrappers
// fix the flag.
void SignIn(cairo_t* cr, double x, double y, double r) {
  icons::Door(cr, x, y, r, true);
}
void SignOut(cairo_t* cr, double x, double y, double r) {
  icons::Door(cr, x, y, r, false);
}

// The callback receives the language, so one registration covers all variants of a picture.
void Add(ArtBook& book, const char* name, int w, int h, std::function<void(cairo_t*, Lang)> draw) {
  book.AddWords(name, w, h, std::move(draw));
}

}  // namespace

// The size given to Add is repeated in the drawing call, and the two must agree because the
// helpers centre within the size they are told. Lambdas using the local Words capture by value, so
// they stay valid after this function returns.
void AddWordArt(ArtBook& book) {
  const Words moves = {"MOVES", "이동", "手数"};
  const Words stage = {"STAGE", "스테이지", "ステージ"};
  Add(book, "ingame_moves.webp", 110, 34,
      [=](cairo_t* cr, Lang l) { Caption(cr, l, moves, 110, 34); });
  Add(book, "ingame_target.webp", 110, 34, [](cairo_t* cr, Lang l) {
    Caption(cr, l, {"TARGET", "목표", "目標"}, 110, 34);
  });
  Add(book, "ingame_stage.webp", 130, 40,
      [=](cairo_t* cr, Lang l) { Caption(cr, l, stage, 130, 40); });
  Add(book, "result/result_stage.webp", 90, 36,
      [=](cairo_t* cr, Lang l) { Caption(cr, l, stage, 90, 36); });
  Add(book, "result/result_moves.webp", 122, 40,
      [=](cairo_t* cr, Lang l) { Caption(cr, l, moves, 122, 40); });
  Add(book, "result/result_best.webp", 68, 36, [](cairo_t* cr, Lang l) {
    Caption(cr, l, {"BEST", "최고", "ベスト"}, 68, 36);
  });
  Add(book, "result/result_result.webp", 420, 110, [](cairo_t* cr, Lang l) {
    Ribbon(cr, l, {"RESULT", "결과", "結果"}, 420, 110, kRed);
  });
  Add(book, "main_everyday.webp", 480, 110, [](cairo_t* cr, Lang l) {
    Ribbon(cr, l, {"DAILY GIFT", "출석 보상", "デイリーボーナス"}, 480, 110, kGreen);
  });
  // The pause buttons stand 121 units apart: 100 high leaves a gap between them.
  Add(book, "pause/pause_bt_continue.webp", 400, 100, [](cairo_t* cr, Lang l) {
    WordButton(cr, l, {"CONTINUE", "계속하기", "つづける"}, 400, 100, kGreen, icons::Play);
  });
  Add(book, "pause/pause_bt_retry.webp", 400, 100, [](cairo_t* cr, Lang l) {
    WordButton(cr, l, {"RETRY", "다시하기", "リトライ"}, 400, 100, kBlue, icons::Retry);
  });
  Add(book, "pause/pause_bt_exit.webp", 400, 100, [](cairo_t* cr, Lang l) {
    WordButton(cr, l, {"EXIT", "나가기", "やめる"}, 400, 100, kRed, icons::Home);
  });
  Add(book, "result/result_bt_view.webp", 260, 76, [](cairo_t* cr, Lang l) {
    WordButton(cr, l, {"REPLAY", "다시보기", "リプレイ"}, 260, 76, kPurple, icons::Play);
  });
  Add(book, "result/result_multi_win.webp", 230, 90, [](cairo_t* cr, Lang l) {
    Outcome(cr, l, {"WIN", "승리", "勝ち"}, kGoldDark, true);
  });
  Add(book, "result/result_multi_lose.webp", 230, 90, [](cairo_t* cr, Lang l) {
    Outcome(cr, l, {"LOSE", "패배", "負け"}, Hex(0x6f7f99), false);
  });
  Add(book, "result/result_multi_draw.webp", 230, 90, [](cairo_t* cr, Lang l) {
    Outcome(cr, l, {"DRAW", "무승부", "引き分け"}, kTeal, false);
  });
  // Title already has the callback's signature and its size is built in, so it needs no lambda.
  Add(book, "main_title.webp", 416, 158, Title);
  Add(book, "shop/shop_bg_text.webp", 300, 80, [](cairo_t* cr, Lang l) {
    Heading(cr, l, {"SHOP", "상점", "ショップ"});
  });
  Add(book, "side/side_gamecenter_achieve.webp", 130, 130, [](cairo_t* cr, Lang l) {
    TileButton(cr, l, {"AWARDS", "업적", "実績"}, kGoldDark, icons::Trophy);
  });
  Add(book, "side/side_gamecenter_leader.webp", 130, 130, [](cairo_t* cr, Lang l) {
    TileButton(cr, l, {"RANKING", "순위", "ランキング"}, kBlue, icons::Podium);
  });
  Add(book, "side/side_gamecenter_multi.webp", 130, 130, [](cairo_t* cr, Lang l) {
    TileButton(cr, l, {"VERSUS", "대전", "対戦"}, kRed, icons::People);
  });
  Add(book, "side/side_gamecenter_sign_in.webp", 130, 130, [](cairo_t* cr, Lang l) {
    TileButton(cr, l, {"SIGN IN", "로그인", "ログイン"}, kGreen, SignIn);
  });
  // Grey is the tile's own colour here, not the off state, so no slash is drawn.
  Add(book, "side/side_gamecenter_sign_out.webp", 130, 130, [](cairo_t* cr, Lang l) {
    TileButton(cr, l, {"SIGN OUT", "로그아웃", "ログアウト"}, kGrey, SignOut);
  });
  const Words music = {"MUSIC", "배경음", "BGM"};
  const Words sound = {"SOUND", "효과음", "効果音"};
  // Picked inside the lambdas, since TileButton takes the state as a plain string and the language
  // is known only when drawing.
  const Words on = {"ON", "켜짐", "オン"};
  const Words off = {"OFF", "꺼짐", "オフ"};
  Add(book, "side/side_option_bgm_on.webp", 130, 130,
      [=](cairo_t* cr, Lang l) { TileButton(cr, l, music, kPurple, icons::Note, on.Pick(l)); });
  // The purple has no effect while off is true; it is passed to mirror the on tile.
  Add(book, "side/side_option_bgm_off.webp", 130, 130, [=](cairo_t* cr, Lang l) {
    TileButton(cr, l, music, kPurple, icons::Note, off.Pick(l), true);
  });
  Add(book, "side/side_option_effect_on.webp", 130, 130,
      [=](cairo_t* cr, Lang l) { TileButton(cr, l, sound, kTeal, icons::Speaker, on.Pick(l)); });
  Add(book, "side/side_option_effect_off.webp", 130, 130, [=](cairo_t* cr, Lang l) {
    TileButton(cr, l, sound, kTeal, icons::Speaker, off.Pick(l), true);
  });
}

}  // namespace assetgen

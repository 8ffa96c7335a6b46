/*
 * Composes sample game screens from generated frames and fonts, with fixed positions and made-up
 * scores, names and counts. WriteScreens loads one sample board, gives every screen function a
 * fresh 720 x 1280 Screen, and saves each result as a PNG. Most functions draw a board or the main
 * screen first, tint it if a popup follows, then place the sprites on top. Each sprite sheet also
 * gets a picture of its own, laid out in Cairo's y-down coordinates instead of through Screen.
 */
#include "tools/assetgen/preview/Screens.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "core/Board.h"
#include "core/BoardFrames.h"
#include "tools/assetgen/preview/Screen.h"

namespace assetgen {
namespace {

using namespace palette;

constexpr double kScreenW = 720, kScreenH = 1280;

// A small stage with every kind of wall join, goals under boxes and under the worker.
const std::vector<std::string> kSampleMap = {
    "  ####    ", "###  #### ", "#  $  . # ", "# #.$#$ ##",
    "#  *@ .  #", "##  ###  #", " #      ##", " ######## ",
};

// Draws the board centred on (cx, cy), scaled so that its longer side plus a one-tile margin at
// both ends fills the 720 width. A 10 x 8 board gives 720 / (12 * 100) = 0.6, so a tile is 60
// pixels on screen.
void DrawBoard(Screen& screen, const Board& board, double cx, double cy) {
  const double tile = 100;
  const int w = board.GetWidth(), h = board.GetHeight();
  const double scale = 720 / (std::max(w + 2, h + 2) * tile);
  // The point where a block position of (0, 0) lands. Half of w - 1 tiles, not of w, because
  // sprites are placed by their centres: 10 columns at 60 pixels around 360 start at 360 - 270 =
  // 90.
  const double ox = cx - 0.5 * scale * tile * (w - 1), oy = cy - 0.5 * scale * tile * (h - 1);
  auto at = [&](Cell c, double& x, double& y) {
    const BoardPoint p = board.GetBlockPos(c);
    x = ox + p.x * scale;
    y = oy + p.y * scale;
  };
  double x, y;
  // The passes run from the bottom layer up: floor with its goals, walls, boxes, then the worker.
  // Swapping them would let floor tiles cover what stands on them.
  for (int tag : board.GetFloorTags()) {
    const Cell c = GetTagCell(tag);
    at(c, x, y);
    screen.Put(GetFloorFrameName(c), x, y, scale);
    // The goal goes on right after its own floor tile, and is drawn only for cells listed as
    // floor.
    if (board.IsGoal(c)) screen.Put("ingame_goal.webp", x, y, scale);
  }
  for (int tag : board.GetWalls()) {
    const Cell c = GetTagCell(tag);
    at(c, x, y);
    screen.Put(GetWallFrameName(board, c), x, y, scale);
  }
  for (int tag : board.GetBoxes()) {
    const Cell c = GetTagCell(tag);
    at(c, x, y);
    screen.Put(GetBoxFrameName(board, c), x, y, scale);
  }
  at(GetTagCell(board.GetWorkerTag()), x, y);
  // Facing right: the node turns 90 degrees, the character inside it 180 more.
  screen.Put("ingame_ch_walk02.webp", x, y, scale, 90 + 180);
}

void GameScreen(Screen& s, const Board& board) {
  DrawBoard(s, board, 360, 640);
  s.Put("ingame_top.webp", 360, 1166);
  s.Put("ingame_moves.webp", 62, 1124);
  s.Put("ingame_target.webp", 179, 1124);
  s.Number("fonts/num.fnt", "128", 62, 1090);
  s.Number("fonts/num.fnt", "135", 179, 1090);
  for (int i = 0; i < 3; ++i) s.Put("ingame_star.webp", 344 + 75 * i, 1102);
  s.Put("stage.webp", 360, 1020);
  s.Number("fonts/stage_num_unlock.fnt", "427", 360, 1020 + 5);
  s.Put("ingame_bt_pause.webp", 676, 1102);
  // Control type 1: pad on the right.
  const char* pad[4] = {"ingame_bt_right.webp", "ingame_bt_up.webp", "ingame_bt_left.webp",
                        "ingame_bt_down.webp"};
  // Offsets from the pad's centre at (562, 162), in the same order as the names in pad. Only the
  // first button, right, is drawn enlarged.
  const double px[4] = {78, 0, -78, 0}, py[4] = {0, 78, 0, -78};
  for (int i = 0; i < 4; ++i) s.Put(pad[i], 562 + px[i], 162 + py[i], i == 0 ? 1.1 : 1.0);
  s.Put("ingame_bt_restart.webp", 177 - 112, 177);
  s.Put("ingame_bt_undo.webp", 177 + 56, 177);
  const char* items[3] = {"ingame_bt_boom.webp", "ingame_bt_teleport.webp", "ingame_bt_hint.webp"};
  for (int i = 0; i < 3; ++i) {
    // The three buttons stand at x = 65, 177 and 289, each with a count box 36 pixels up and to
    // the right of its centre.
    s.Put(items[i], 177 - 112 + 112 * i, 65);
    s.Put("ingame_item_numbox.webp", 177 - 112 + 112 * i + 36, 65 + 36);
    // Integer division makes the counts 2, 2 and 1. The size 0.6 * 40 is 24.
    s.Number("fonts/num.fnt", std::to_string(2 - i / 2), 177 - 112 + 112 * i + 38, 65 + 38,
             0.6 * 40);
  }
}

void ItemScreen(Screen& s, const Board& board) {
  DrawBoard(s, board, 360, 640);
  s.Put("multi/multi_top.webp", 360, 1166);
  s.Put("multi/multi_gage.webp", 360, 1089);
  s.Put("kr.webp", 90, 1200);
  s.Put("jp.webp", 630, 1200);
  s.Label("2/4", 130, 1088, 26);
  s.Label("1/4", 670, 1088, 26);
  s.Put("ingame_bottom.webp", 360, 76);
  s.Put("ingame_item_teleport.webp", 69, 78.5);
  s.Put("bt_no2.webp", 279, 76);
  s.Put("bt_yes2.webp", 570, 76);
  s.Put("ingame_item_explain.webp", 367, 193);
  s.Put("ingame_item_use.webp", 300, 500, 0.72);
  s.Put("ingame_item_teleport.webp", 300, 500, 0.8 * 0.72);
  s.Put("ingame_item_x.webp", 420, 560, 0.72);
}

// Starts from the finished game screen, so the bottom bar has to come before the hint controls
// that stand on it.
void HintScreen(Screen& s, const Board& board) {
  GameScreen(s, board);
  s.Put("ingame_bottom.webp", 360, 76);
  s.Put("ingame_item_hint_left.webp", 74.5, 74.5);
  s.Put("ingame_item_hint_right.webp", 470.5, 74.5);
  s.Put("ingame_item_hint_playtime.webp", 272.5, 74.5);
  // A point 40% along a span of 290 centred on 272.5: the left end is 127.5, and 116 more gives
  // 243.5.
  s.Put("ingame_item_hint_play.webp", 272.5 - 145 + 290 * 0.4, 74.5);
  s.Put("ingame_item_hint_skip.webp", 629, 74.5);
  s.Put("ingame_item_use2.webp", 330, 640 + 70);
}

void MainScreen(Screen& s) {
  s.Put("main_title.webp", 208, 1201);
  s.Put("main_top_bt_option.webp", 660, 1201);
  s.Put("main_resources_gold.webp", 118, 1100);
  s.Number("fonts/num_stageon.fnt", "1250", 118 + 40, 1100, 25);
  s.Put("gold.png", 270, 1100);
  s.Put("item.png", 360, 1100);
  s.Put("main_bt_shop.webp", 890 - 0.8 * 288, 1100 + 0.8 * 2, 0.8);
  for (int cell = 0; cell < 3; ++cell) {
    // Each cell holds ten stages in two rows of five, numbered like a snake from the bottom: 1 to
    // 5 run left to right, 6 to 10 go back right to left above them. For example j = 9 is stage 1
    // in column 0 of the lower row, and j = 0 is stage 10 right above it.
    for (int j = 0; j < 10; ++j) {
      const int n = 10 * cell + 10 - j;
      const int column = j < 5 ? j : 9 - j, row = 1 - j / 5;
      const double x = 140 * column + 80, y = 178 + 340 * cell + 170 * row + 72.5;
      // Drops the upper row of the third cell: 178 + 680 + 170 + 72.5 = 1100.5 would run into the
      // gold and shop row at 1100. Its lower row, at 930.5, stays.
      if (y > 1040) continue;
      // Stages 1 to 12 count as cleared with 1 to 3 stars in a repeating pattern, 2, 3, 1. Stage
      // 13 is the open one and later ones are locked, so their 0 never reaches a frame name.
      const int stars = n <= 12 ? 1 + (n * 7) % 3 : 0;
      std::string frame = n == 13  ? "main_stage_bt_unlock.webp"
                          : n > 13 ? "main_stage_bt_lock.webp"
                                   : "main_stage_bt_star" + std::to_string(stars) + ".webp";
      s.Put(frame, x, y);
      // The third cell adds 970 to the printed number only, so 21 reads as 991 and shows how three
      // digits fit; its frame is still chosen by 21.
      s.Number(n == 13  ? "fonts/stage_num_unlock.fnt"
               : n > 13 ? "fonts/stage_num_lock.fnt"
                        : "fonts/stage_num.fnt",
               std::to_string(n + (cell == 2 ? 970 : 0)), x - 58.5 + 58.5, y - 64 + 42);
    }
  }
  s.Put("velmora.png", 360, 75, 0.6);
}

void ResultScreen(Screen& s, const Board& board) {
  DrawBoard(s, board, 360, 640);
  s.Tint(Hex(0xffde8f), 0.8);
  // The panel is 564 high around 599, so its lower edge is at 599 - 282 = 317. The + 317 below
  // turns heights inside the panel into screen heights; if the panel moves, those must follow.
  s.PutSliced("popup.webp", 360, 599, 720, 564);
  for (int i = 0; i < 3; ++i) {
    s.Put("result/result_star.webp", 360 - 170 + 170 * i, 868);
  }
  s.Put("result/result_stage.webp", 136, 341 + 317);
  s.Number("fonts/num.fnt", "427", 136 - 45 + 45, 341 + 317 - 55, 55);
  s.Put("result/result_moves.webp", 363, 353 + 317);
  s.Number("fonts/num.fnt", "138", 363, 353 + 317 - 65, 73);
  s.Put("result/result_best.webp", 586, 341 + 317);
  s.Number("fonts/num.fnt", "135", 586, 341 + 317 - 55, 55);
  s.Put("result/result_bt_exit.webp", 132, 134.5 + 317);
  s.Put("result/result_bt_retry.webp", 332, 134.5 + 317);
  s.Put("result/result_bt_next.webp", 567, 134.5 + 317);
  s.Put("result/result_bt_view.webp", 360, 317);
}

void MatchResultScreen(Screen& s, const Board& board) {
  DrawBoard(s, board, 360, 640);
  s.Tint(Hex(0xffde8f), 0.8);
  s.PutSliced("popup.webp", 360, 599, 720, 564);
  s.Put("result/result_result.webp", 360, 881);
  const double info = 317;  // the info group's height
  s.Put("result/result_multi_win.webp", 170, 449 + info, 1.1);
  s.Put("result/result_multi_lose.webp", 556, 449 + info);
  s.Put("kr.webp", 170, 367 + info);
  s.Put("us.webp", 556, 367 + info);
  s.Label("Sophia123", 170, 313 + info - 10, 24);
  s.Label("Aiden7", 556, 313 + info - 10, 24);
  s.Put("result/result_multi_reward.webp", 316, 239 + info);
  // The reward's children count from (316 - 330, 239 + info - 33), which is (-14, 523), so the
  // plus sign lands at (76, 556).
  s.Put("result/result_multi_+.webp", 316 - 330 + 90, 239 + info - 33 + 33);
  s.Number("fonts/num.fnt", "10", 316 - 330 + 107 + 20, 239 + info - 33 + 23, 38);
  s.Put("result/result_bt_exit.webp", 132, 134.5 + info);
  s.Put("result/result_bt_retry.webp", 592, 134.5 + info);
}

void PauseScreen(Screen& s, const Board& board) {
  DrawBoard(s, board, 360, 640);
  s.Tint(Hex(0xffde8f), 0.8);
  for (int i = 0; i < 3; ++i) {
    s.Put("pause/pause_bt_control" + std::to_string(i + 1) + ".webp", 183 + 180 * i, 579);
  }
  // Marks the second of the three controls, at 363, and is drawn after them so that it lies on
  // top.
  s.Put("pause/pause_select.webp", 183 + 180, 579);
  s.Put("side/side_option_bgm_on.webp", 278, 436);
  s.Put("side/side_option_effect_off.webp", 448, 436);
  s.Put("pause/pause_bt_exit.webp", 363, 314);
  s.Put("pause/pause_bt_retry.webp", 363, 193);
  s.Put("pause/pause_bt_continue.webp", 363, 72);
}

// Common backdrop of the shop, video offer, option and matching screens: the main screen under the
// tint. It has to run first, as it covers the whole picture.
void Popup(Screen& s) {
  MainScreen(s);
  s.Tint(Hex(0xffde8f), 0.8);
}

void VideoOfferScreen(Screen& s, const Board&) {
  Popup(s);
  // Panel at (354.5, 600), 580 x 1060: its own coordinates start at (64.5, 70).
  s.Put("bggold.png", 354.5, 600);
  s.Put("close.png", 64.5 + 515, 70 + 970);
  s.Put("biggold.png", 64.5 + 300, 70 + 700);
  s.Number("fonts/num.fnt", "x 30", 64.5 + 300, 70 + 430, 60);
  s.Number("fonts/num.fnt", "29/30", 64.5 + 330, 70 + 275, 36);
  s.Put("bgview.png", 64.5 + 290, 70 + 90);
}

void ShopScreen(Screen& s, const Board&) {
  Popup(s);
  // Panel at (354.5, 600): its own coordinates start at (4.5, 0).
  s.Put("shop/shop_bg.webp", 354.5, 600);
  s.Put("shop/shop_bg_text.webp", 4.5 + 92 + 150, 1116 + 40);
  s.Number("fonts/num_stageon.fnt", "1250", 4.5 + 660 - 50, 1117 + 20, 25);
  // The three arrays are read together by row, so they must keep the same length and order. Row 0
  // is item 1, count 2, price 200.
  const char* items[6] = {"1", "1", "2", "2", "3", "3"};
  const char* counts[6] = {"2", "5", "2", "5", "1", "3"};
  const char* prices[6] = {"200", "400", "200", "400", "300", "600"};
  for (int j = 0; j < 6; ++j) {
    // Rows go down in steps of 155, from 1000 to 225.
    const double x = 4.5 + 349, y = 1000 - 155 * j;
    s.Put(std::string("shop/shop_bt_item") + items[j] + ".webp", x, y);
    // The button's own coordinates start at its lower-left corner.
    const double left = x - 310, bottom = y - 70;
    s.Put("shop/shop_x.webp", left + 64, bottom + 35);
    s.Number("fonts/num.fnt", counts[j], left + 90, bottom + 30, 22);
    s.Number("fonts/num.fnt", prices[j], left + 550, bottom + 70, 36);
  }
  s.Put("bt_close.webp", 666, 1224);
}

void OptionScreen(Screen& s, const Board&) {
  Popup(s);
  // Shown flipped; its children keep the sprite's own coordinates from (227, 0).
  s.Put("side/side_bg.webp", 474, 564, 1, 0, 1, true);
  s.Put("main_top_bt_option.webp", 227 + 448, 1070);
  s.Put("side/side_option_bgm_on.webp", 227 + 162, 930);
  s.Put("side/side_option_effect_on.webp", 227 + 332, 930);
  s.Label("Ver 1.0.0", 227 + 245, 30, 30);
}

void MatchingScreen(Screen& s, const Board&) {
  Popup(s);
  // A 720 x 394 panel centred at height 571: its coordinates start at (0, 374).
  s.PutSliced("popup.webp", 360, 571, 720, 394);
  s.Put("kr.webp", 167, 374 + 270);
  s.Put("matching_vs.webp", 360, 374 + 270);
  s.Put("none.webp", 548, 374 + 270);
  s.Label("Name1", 167, 374 + 216, 25);
  s.Label("Name2", 548, 374 + 216, 25);
  s.Put("bt_no2.webp", 360, 374 + 85);
}

// The worker's four animations, enlarged, and the four facings as the game turns them.
void WorkerScreen(Screen& s, const Board&) {
  const struct {
    const char* base;
    int count;
  } rows[] = {{"ingame_ch_idle", 10},
              {"ingame_ch_walk", 8},
              {"ingame_ch_work", 14},
              {"ingame_ch_after", 10}};
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; i < rows[r].count; ++i) {
      char name[64];
      // Frame numbers start at 00 and have two digits, as in ingame_ch_walk02.webp.
      std::snprintf(name, sizeof name, "%s%02d.webp", rows[r].base, i);
      const double x = 50 + (i % 7) * 100, y = 1220 - r * 230 - (i / 7) * 105;
      s.Put(i % 2 ? "tile/tile01.webp" : "tile/tile00.webp", x, y);
      s.Put(name, x, y, 1.0, 180);
    }
  }
  // Up, right, down, left: the node's rotation plus the character's own 180 degrees.
  const double facing[4] = {0, 90, 180, 270};
  for (int i = 0; i < 4; ++i) {
    const double x = 110 + i * 170, y = 260;
    s.Put("tile/tile00.webp", x, y, 1.5);
    s.Put("ingame_ch_walk02.webp", x, y, 1.5, facing[i] + 180);
    // With y up and clockwise angles, (sin, cos) points the way the worker faces: 0 gives up, 90
    // gives right. The box is put 150 * 0.55 = 82.5 pixels ahead, so a wrong rotation shows as a
    // worker facing away from its box.
    s.Put("ingame_box_normal.webp", x + 150 * std::sin(facing[i] * M_PI / 180) * 0.55,
          y + 150 * std::cos(facing[i] * M_PI / 180) * 0.55, 0.5);
  }
}

// Every frame of a sheet on the background, in rows, with its name below.
void SheetScreen(const std::string& path, const SheetSpec& sheet, const FrameImages& frames) {
  // Works in two passes, because the picture's height is known only once every frame has its
  // place: the first fills rows from left to right, the second draws. Coordinates run down from
  // the top here.
  const double width = 1600, cellGap = 16, labelH = 18;
  double x = cellGap, y = cellGap, rowH = 0;
  struct Spot {
    const FrameSpec* frame;
    double x, y;
  };
  std::vector<Spot> spots;
  for (const FrameSpec& f : sheet.frames) {
    cairo_surface_t* s = frames.at(f.name).get();
    // A narrow frame still takes 90 pixels, which leaves room for its name.
    const double w = std::max(cairo_image_surface_get_width(s), 90);
    const double h = cairo_image_surface_get_height(s) + labelH;
    // Starts a new row below the tallest frame of the last one. After a 100 pixel frame that is
    // 100 + 18 for the name + 16 for the gap, 134 further down.
    if (x + w > width) {
      x = cellGap;
      y += rowH + cellGap;
      rowH = 0;
    }
    // Keeps a pointer into sheet.frames, which is const and outlives the spots.
    spots.push_back({&f, x, y});
    x += w + cellGap;
    rowH = std::max(rowH, h);
  }
  const double height = y + rowH + cellGap;
  Surface image = NewImage(int(width), int(height));
  Context cr = NewContext(image);
  SetColor(cr.get(), kBackground);
  cairo_paint(cr.get());
  for (const Spot& spot : spots) {
    cairo_surface_t* s = frames.at(spot.frame->name).get();
    const double h = cairo_image_surface_get_height(s);
    // A faint white box marks the frame's full bounds, so transparent margins show up.
    cairo_rectangle(cr.get(), spot.x, spot.y, cairo_image_surface_get_width(s), h);
    SetColor(cr.get(), kWhite, 0.12);
    cairo_fill(cr.get());
    cairo_set_source_surface(cr.get(), s, spot.x, spot.y);
    cairo_paint(cr.get());
    // The baseline is 13 below the frame, inside the 18 pixels added to the row height for the
    // name.
    cairo_move_to(cr.get(), spot.x, spot.y + h + 13);
    cairo_set_font_size(cr.get(), 11);
    SetColor(cr.get(), kOutline);
    cairo_show_text(cr.get(), spot.frame->name.c_str());
  }
  WritePng(image, path);
}

}  // namespace

// Creates the folder if needed, then writes the screens and the sheets. It throws if the sample
// map does not load or a picture cannot be written; files written before that stay.
void WriteScreens(const std::string& assets, const std::string& folder,
                  const std::vector<SheetSpec>& sheets, const FrameImages& frames) {
  std::filesystem::create_directories(folder);
  Board board;
  if (!board.Load(MapFileData{kSampleMap, ""})) throw std::runtime_error("preview map");
  const struct {
    const char* file;
    void (*draw)(Screen&, const Board&);
  } screens[] = {
      {"screen_game.png", GameScreen},
      {"screen_items.png", ItemScreen},
      {"screen_hint.png", HintScreen},
      {"screen_result.png", ResultScreen},
      {"screen_result_match.png", MatchResultScreen},
      {"screen_pause.png", PauseScreen},
      {"screen_main.png", [](Screen& s, const Board&) { MainScreen(s); }},
      {"worker.png", WorkerScreen},
      {"screen_shop.png", ShopScreen},
      {"screen_video_offer.png", VideoOfferScreen},
      {"screen_option.png", OptionScreen},
      {"screen_matching.png", MatchingScreen},
  };
  // A new Screen for each entry means nothing drawn for one picture carries over into the next,
  // while the board is shared and only read.
  for (const auto& entry : screens) {
    Screen screen(frames, assets, kScreenW, kScreenH);
    entry.draw(screen, board);
    WritePng(screen.image(), folder + "/" + entry.file);
  }
  for (const SheetSpec& sheet : sheets) {
    // Only the file's stem is used: "a/b.webp" becomes sheet_b.png. Sheets therefore need distinct
    // stems even in different folders, or the later one replaces the earlier.
    const std::string name = std::filesystem::path(sheet.image).stem().string();
    SheetScreen(folder + "/sheet_" + name + ".png", sheet, frames);
  }
}

}  // namespace assetgen

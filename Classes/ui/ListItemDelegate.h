// The stage list's data source: one table cell per ten stages, filling from the bottom, each
// cell holding ten stage buttons on a winding path (left to right in its lower row, right to
// left in its upper row), so the stage numbers climb the screen as one road. A button shows
// the stage's stars, the next stage to play hops, and stages beyond it are locked.
#pragma once

#include <string>

#include "engine/nodes/TableView.h"

class MainScene;

// How the button of one stage looks and behaves.
struct StageSlotLook {
  std::string image;  // normal and selected picture
  std::string font;   // of the stage number
  bool enabled = false;
  bool hops = false;  // the next stage to play
};

class ListItemDelegate : public tev::TableViewDataSource, public tev::TableViewDelegate {
 public:
  static constexpr int kSlotsPerCell = 10;
  static constexpr int kSlotsPerRow = 5;
  static constexpr float kCellWidth = 140.0f;
  static constexpr float kCellHeight = 340.0f;
  static constexpr float kRowHeight = 170.0f;
  static constexpr int kMenuTag = 1;
  static constexpr int kLabelTag = 2;
  static constexpr const char* kLockImage = "main_stage_bt_lock.webp";

  explicit ListItemDelegate(MainScene* scene) : scene(scene) {}

  // The stage shown by slot `slot` (0 to 9) of cell `cell`.
  static int StageOfSlot(int cell, int slot);
  // Where slot `slot` sits in its cell.
  static tev::Vec2 SlotPosition(int slot);
  // Stage `stage` (from 1) with `star` stars recorded, when stages up to clearIndex + 1 form
  // the unbroken cleared run (clearIndex is 0-based, -1 for none).
  static StageSlotLook LookOfStage(int stage, int clearIndex, int star);

  tev::Size TableCellSizeForIndex(tev::TableView* table, ptrdiff_t idx) override;
  tev::TableViewCell* TableCellAtIndex(tev::TableView* table, ptrdiff_t idx) override;
  ptrdiff_t NumberOfCellsInTableView(tev::TableView* table) override;
  void TableCellTouched(tev::TableView* table, tev::TableViewCell* cell) override;

 private:
  // A fresh button for `stage` in `slotNode` of `table`, replacing the one it had.
  void FillSlot(tev::TableView* table, tev::Node* slotNode, int stage, int clearIndex);

  MainScene* scene;
};

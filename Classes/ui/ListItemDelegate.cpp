/*
 * Turns the player's progress into stage buttons for the table. TableCellAtIndex reuses a cell or
 * builds one with ten fixed slot nodes, and FillSlot puts a new button in each slot, using
 * StageOfSlot for the number and LookOfStage for the picture. A tap goes on to
 * MainScene::OnClick_Stage. No progress is kept here: MainManager is read at each fill, so
 * reloading the table is enough to show a change.
 */
#include "ui/ListItemDelegate.h"

#include <string>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItem.h"
#include "engine/render/SpriteFrameCache.h"
#include "state/MainManager.h"
#include "ui/MainScene.h"
#include "ui/Palette.h"
#include "ui/ScrollMenu.h"

namespace {

constexpr float kSlotX = 80.0f;
constexpr float kSlotY = 72.5f;
constexpr int kSlotZOrder = 1;
constexpr int kMenuZOrder = 1;
constexpr int kLabelZOrder = 2;
const tev::Vec2 kLabelPosition(58.5f, 42.0f);

constexpr const char* kUnlockImage = "main_stage_bt_unlock.webp";
constexpr const char* kNumberFont = "fonts/stage_num.fnt";
constexpr const char* kLockFont = "fonts/stage_num_lock.fnt";
constexpr const char* kNextFont = "fonts/stage_num_unlock.fnt";

tev::SpriteFrame* Frame(const std::string& name) {
  return tev::SpriteFrameCache::GetInstance().GetSpriteFrameByName(name).Get();
}

// The next stage to play hops in place for ever: a wobble, a squash and a jump.
tev::Action* Hop() {
  auto together = [](float scaleX, float scaleY, float y) {
    return tev::Spawn::Create({tev::ScaleTo::Create(0.2f, scaleX, scaleY),
                               tev::MoveTo::Create(0.2f, tev::Vec2(0.0f, y))});
  };
  // One round lasts 2 * 0.15 + 3 * 0.2 = 0.9 seconds and ends at rotation 0, scale 1 and height 0,
  // so the next starts from rest without drifting.
  return tev::RepeatForever::Create(tev::Sequence::Create({
      tev::RotateTo::Create(0.15f, -3.0f),
      tev::RotateTo::Create(0.15f, 0.0f),
      together(1.2f, 0.8f, -15.0f),
      together(0.9f, 1.1f, 30.0f),
      together(1.0f, 1.0f, 0.0f),
  }));
}

}  // namespace

// Stage numbers run against the slot numbers: in cell 1, slot 9 is stage 10 + 10 - 9 = 11 and slot
// 0 is stage 20.
int ListItemDelegate::StageOfSlot(int cell, int slot) {
  return kSlotsPerCell * cell + kSlotsPerCell - slot;
}

// The lower row, slots 5 to 9, is mirrored. Slot 5 gets column 10 - 1 - 5 = 4 and row 0, directly
// below slot 4, so in cell 0 the path turns upwards from stage 5 to stage 6.
tev::Vec2 ListItemDelegate::SlotPosition(int slot) {
  const int column = slot < kSlotsPerRow ? slot : kSlotsPerCell - 1 - slot;
  const int row = 1 - slot / kSlotsPerRow;
  return {kCellWidth * static_cast<float>(column) + kSlotX,
          kRowHeight * static_cast<float>(row) + kSlotY};
}

StageSlotLook ListItemDelegate::LookOfStage(int stage, int clearIndex, int star) {
  StageSlotLook look;
  // With clearIndex 4, stages 1 to 5 are cleared and stage 6 is next. If stage 6 already has stars
  // it shows them and does not hop, but it stays enabled.
  const bool next = stage == clearIndex + 2 && star == 0;
  look.image =
      next || star < 0 ? kUnlockImage : "main_stage_bt_star" + std::to_string(star) + ".webp";
  look.enabled = stage <= clearIndex + 2;
  look.hops = next;
  look.font = !look.enabled ? kLockFont : next ? kNextFont : kNumberFont;
  return look;
}

tev::Size ListItemDelegate::TableCellSizeForIndex(tev::TableView*, ptrdiff_t) {
  return {kCellWidth, kCellHeight};
}

ptrdiff_t ListItemDelegate::NumberOfCellsInTableView(tev::TableView*) {
  // Rounds up, so a part-filled cell counts: 41 stages give (41 + 9) / 10 = 5 cells.
  return (MainManager::GetInstance()->GetStageSize() + kSlotsPerCell - 1) / kSlotsPerCell;
}

tev::TableViewCell* ListItemDelegate::TableCellAtIndex(tev::TableView* table, ptrdiff_t idx) {
  tev::TableViewCell* cell = table->DequeueCell();
  if (cell == nullptr) {
    cell = tev::TableViewCell::Create();
    for (int slot = 0; slot < kSlotsPerCell; ++slot) {
      tev::Node* slotNode = tev::Node::Create();
      slotNode->SetPosition(SlotPosition(slot));
      // The slot number is the tag by which the loop below finds the node again in a reused cell.
      cell->AddChild(slotNode, kSlotZOrder, slot);
    }
  }
  const int clearIndex = MainManager::GetInstance()->GetStageClearIndex();
  for (int slot = 0; slot < kSlotsPerCell; ++slot) {
    FillSlot(table, cell->GetChildByTag(slot), StageOfSlot(static_cast<int>(idx), slot),
             clearIndex);
  }
  return cell;
}

void ListItemDelegate::FillSlot(tev::TableView* table, tev::Node* slotNode, int stage,
                                int clearIndex) {
  const StageSlotLook look =
      LookOfStage(stage, clearIndex, MainManager::GetInstance()->GetStar(stage - 1));

  tev::MenuItemImage* item = tev::MenuItemImage::Create();
  item->SetNormalSpriteFrame(Frame(look.image));
  item->SetSelectedSpriteFrame(Frame(look.image));
  item->GetSelectedImage()->SetColor(kPressedGrey);
  item->SetDisabledSpriteFrame(Frame(kLockImage));
  item->SetEnabled(look.enabled);
  MainScene* main = scene;
  item->SetCallback([main, table, stage](tev::Ref* sender) {
    // The menu lets short drags through and hears touches beside the view, on the clipped
    // parts of cells; only a tap the list holds starts a stage.
    if (!table->HoldsATap()) return;
    main->OnClick_Stage(sender, stage);
  });
  if (look.hops) item->RunAction(Hop());

  tev::Label* number = tev::Label::CreateWithBMFont(look.font, std::to_string(stage));
  number->SetPosition(kLabelPosition);
  item->AddChild(number, kLabelZOrder, kLabelTag);

  ScrollMenu* menu = ScrollMenu::createWithItem(item);
  menu->SetPosition(0.0f, 0.0f);
  // Hop moves the button to absolute heights around 0, so it must rest at the menu's origin.
  item->SetPosition(0.0f, 0.0f);
  slotNode->RemoveChildByTag(kMenuTag, true);
  slotNode->AddChild(menu, kMenuZOrder, kMenuTag);
}

// Taps are answered by the buttons' own callbacks, so the cell has nothing to do.
void ListItemDelegate::TableCellTouched(tev::TableView*, tev::TableViewCell*) {}

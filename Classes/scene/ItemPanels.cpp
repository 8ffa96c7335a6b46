/*
 * Draws the item panels and decides which cell may be aimed at. Build makes the panels once, and
 * later calls find their parts by tag. Refresh turns the game phase into an item, shows its panel
 * and, coming from free play, starts the opening animation. Refresh_ItemCursor checks a cell
 * against the board and the worker's sprite, then moves the highlight and enables the confirm
 * buttons. Build must come before Refresh, and SetEff before Refresh_ItemCursor, which uses the
 * sprite made there.
 */
#include "scene/ItemPanels.h"

#include <cstdlib>

#include "core/Board.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "scene/BoardView.h"
#include "scene/GameHud.h"
#include "scene/SceneNodes.h"
#include "state/TextManager.h"
#include "ui/Palette.h"

namespace {

// Child tags of an item panel.
enum PanelTag : int {
  kPanelBackground = 1,
  kPanelIcon = 2,
  kPanelButtons = 3,  // holds the cancel button and, with kConfirmTag, the confirm button
  kPanelExplain = 4,
  kPanelMarkers = 5,  // teleport: the four neighbour markers 5 to 8; hint: the pointer
};
// These two share the value 1 with kPanelBackground without a clash, since each tag is looked up
// under a different parent.
constexpr int kConfirmTag = 1;
constexpr int kExplainTextTag = 1;

constexpr tev::Vec2 kPanelBackgroundPos{360, 76};
constexpr tev::Vec2 kPanelIconPos{69, 78.5f};
constexpr float kOpenTime = 0.2f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kPointerLift = 70;

// The four neighbours of the worker, in marker order: right, left, below, above.
constexpr Cell kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Indexed by item, so the order must stay bomb, teleport, hint, like the phases from
// GAME_PHASE_BOMB on.
const char* const kItemIcons[kItemKindCount] = {
    "ingame_item_boom.webp", "ingame_item_teleport.webp", "ingame_item_hint.webp"};

tev::Action* Blink() {
  return tev::RepeatForever::Create(tev::Sequence::Create({
      tev::EaseIn::Create(tev::FadeTo::Create(0.4f, 64), 2),
      tev::EaseOut::Create(tev::FadeTo::Create(0.4f, 255), 2),
  }));
}

tev::Action* Pulse() {
  return tev::RepeatForever::Create(tev::Sequence::Create({
      tev::EaseIn::Create(tev::ScaleTo::Create(0.2f, 0.7f), 2),
      tev::EaseOut::Create(tev::ScaleTo::Create(0.2f, 0.8f), 2),
  }));
}

// Both branches last one second (0.1 + 0.9 for the squash), so jump and squash stay in step over
// the repeats.
tev::Action* Bounce() {
  return tev::RepeatForever::Create(tev::Spawn::Create({
      tev::JumpBy::Create(1.0f, {0, 0}, 50, 1),
      tev::Sequence::Create({
          tev::ScaleTo::Create(0.1f, 0.9f, 0.7f),
          tev::EaseElasticOut::Create(tev::ScaleTo::Create(0.9f, 1.0f), kElasticPeriod),
      }),
  }));
}

// A node's position is in its parent's space, so the parent does the conversion; the node must
// have one.
tev::Vec2 WorldPosition(const tev::Node* node) {
  return node->GetParent()->ConvertToWorldSpace(node->GetPosition());
}

}  // namespace

int ItemPanels::lastRefreshPhase = GAME_PHASE_PLAY;

ItemPanels::ItemPanels(const Board& board, const BoardView& view, const GameHud& hud)
    : board(board), view(view), hud(hud) {}

void ItemPanels::Build(tev::Node* hudLayer, const ItemPanelButtons& on) {
  for (int item = 0; item < kItemKindCount; ++item) {
    tev::Node* panel = tev::Node::Create();
    panel->SetVisible(false);
    hudLayer->AddChild(panel);
    itemPanels[static_cast<size_t>(item)] = panel;

    AddSceneSprite(panel, "ingame_bottom.webp", kPanelBackgroundPos, -10, kPanelBackground);
    AddSceneSprite(panel, kItemIcons[item], kPanelIconPos, 0, kPanelIcon);
    tev::Node* buttons = tev::Node::Create();
    panel->AddChild(buttons, 0, kPanelButtons);
    AddSceneButton(buttons, "bt_no2.webp", {279, 76}, on.cancel);
    AddSceneButton(buttons, "bt_yes2.webp", {570, 76}, on.use, 0, kConfirmTag);

    tev::Sprite* explain =
        AddSceneSprite(panel, "ingame_item_explain.webp", {367, 193}, 0, kPanelExplain);
    tev::Label* text = tev::Label::CreateWithSystemFont("", "", 28);
    text->SetAnchorPoint({0, 0.5f});
    text->SetTextColor(kPanelTextColor);
    text->SetPosition(20, 92);
    explain->AddChild(text, 0, kExplainTextTag);

    if (item == ITEM_TELEPORT) {
      for (int i = 0; i < 4; ++i)
        AddSceneSprite(panel, "ingame_item_x.webp", {}, 0, kPanelMarkers + i);
    } else if (item == ITEM_HINT) {
      // The bounce runs on the sprite inside this plain node, so RefreshItemPanel can place the
      // node without disturbing the jump.
      tev::Node* pointer = tev::Node::Create();
      panel->AddChild(pointer, 0, kPanelMarkers);
      AddSceneSprite(pointer, "ingame_item_use2.webp", {})->RunAction(Bounce());
    }
  }
}

void ItemPanels::SetEff(float tileSize) {
  itemCursorSprite = tev::Sprite::CreateWithSpriteFrameName("ingame_item_use.webp");
  itemCursorSprite->SetContentSize({tileSize, tileSize});
  itemCursorSprite->SetVisible(false);
  view.GetEffectLayer()->AddChild(itemCursorSprite);
}

void ItemPanels::Refresh(int gamePhase) {
  for (tev::Node* panel : itemPanels) panel->SetVisible(false);
  // Phases 1 to 3 map to items 0 to 2: GAME_PHASE_TELEPORT, 2, shows item 1.
  if (gamePhase >= GAME_PHASE_BOMB && gamePhase <= GAME_PHASE_HINT) {
    RefreshItemPanel(gamePhase - 1);
  }
  // Stored last, because RefreshItemPanel above still has to see the previous phase.
  lastRefreshPhase = gamePhase;
}

bool ItemPanels::IsAnimating() const {
  for (const tev::Node* panel : itemPanels) {
    // Only the button group is asked. Its delay of 0.2 and fade of 0.3 end after 0.5 seconds,
    // while the explanation may still swing until 0.7.
    if (panel->GetChildByTag(kPanelButtons)->GetNumberOfRunningActions() > 0) return true;
  }
  return false;
}

void ItemPanels::RefreshItemPanel(int item) {
  tev::Node* panel = itemPanels[static_cast<size_t>(item)];
  panel->SetVisible(true);
  auto* text =
      static_cast<tev::Label*>(panel->GetChildByTag(kPanelExplain)->GetChildByTag(kExplainTextTag));
  text->SetString(TextManager::GetInstance()->GetText(static_cast<GlobalTextList>(item)));
  // A repeated Refresh within the same item phase, or a change from one item to another, redraws
  // the panel without playing the opening again.
  if (lastRefreshPhase == GAME_PHASE_PLAY) AnimateItemPanelOpening(item);
  if (item == ITEM_TELEPORT) RefreshTeleportMarkers(panel);
  const tev::Node* player = view.GetPlayer();
  if (item == ITEM_HINT && player != nullptr) {
    // The lift is added in world space and the sum converted into the panel's space, as worker and
    // panel have different parents.
    const tev::Vec2 above = WorldPosition(player) + tev::Vec2(0, kPointerLift);
    panel->GetChildByTag(kPanelMarkers)->SetPosition(panel->ConvertToNodeSpace(above));
  }
}

// The panel grows out of the item button that opened it.
void ItemPanels::AnimateItemPanelOpening(int item) {
  tev::Node* panel = itemPanels[static_cast<size_t>(item)];
  const tev::Button* button = hud.GetItemButton(item);
  const tev::Vec2 from = panel->ConvertToNodeSpace(WorldPosition(button));

  tev::Node* background = panel->GetChildByTag(kPanelBackground);
  const tev::Size buttonSize = button->GetContentSize();
  const tev::Size backgroundSize = background->GetContentSize();
  // An earlier opening that is still running would otherwise keep moving and scaling the
  // background against the new one.
  background->StopAllActions();
  background->SetPosition(from);
  if (backgroundSize.width > 0 && backgroundSize.height > 0) {
    // Starts the background at the button's size: a button 120 wide and a background 720 wide give
    // a scale of about 0.17, which then grows to 1.
    background->SetScale(buttonSize.width / backgroundSize.width,
                         buttonSize.height / backgroundSize.height);
  }
  background->RunAction(tev::Spawn::Create(
      {tev::MoveTo::Create(kOpenTime, kPanelBackgroundPos), tev::ScaleTo::Create(kOpenTime, 1)}));

  tev::Node* icon = panel->GetChildByTag(kPanelIcon);
  icon->StopAllActions();
  icon->SetPosition(from);
  icon->SetScale(0.77f);
  icon->RunAction(tev::Spawn::Create(
      {tev::MoveTo::Create(kOpenTime, kPanelIconPos), tev::ScaleTo::Create(kOpenTime, 1)}));

  tev::Node* buttons = panel->GetChildByTag(kPanelButtons);
  buttons->StopAllActions();
  buttons->SetOpacity(0);
  buttons->RunAction(
      tev::Sequence::Create({tev::DelayTime::Create(kOpenTime), tev::FadeIn::Create(0.3f)}));

  tev::Node* explain = panel->GetChildByTag(kPanelExplain);
  explain->StopAllActions();
  explain->SetOpacity(0);
  explain->SetScale(1, 0.8f);
  explain->RunAction(tev::Sequence::Create({
      tev::DelayTime::Create(kOpenTime),
      tev::Spawn::Create(
          {tev::FadeIn::Create(0.1f),
           tev::EaseElasticOut::Create(tev::ScaleTo::Create(0.5f, 1), kElasticPeriod)}),
  }));
}

// A marker on each free neighbour, where a teleport may not go.
void ItemPanels::RefreshTeleportMarkers(tev::Node* panel) {
  const tev::Node* player = view.GetPlayer();
  const tev::Node* blockLayer = view.GetBlockLayer();
  const Cell worker = player != nullptr ? GetTagCell(player->GetTag()) : kNoCell;
  for (int i = 0; i < 4; ++i) {
    tev::Node* marker = panel->GetChildByTag(kPanelMarkers + i);
    const Cell cell = worker + kNeighbours[i];
    // Walls, boxes and cells without floor get no marker. For a worker at (3, 4) the candidates
    // are (4, 4), (2, 4), (3, 5) and (3, 3), under tags 5 to 8.
    const bool shown = player != nullptr && !board.HasBlock(cell) && board.HasFloor(cell);
    marker->SetVisible(shown);
    marker->StopAllActions();
    if (!shown) continue;
    marker->SetPosition(
        panel->ConvertToNodeSpace(blockLayer->ConvertToWorldSpace(view.GetBlockPos(cell))));
    // The marker hangs in the panel, not in the block layer, so it has to take over the board's
    // scale itself.
    marker->SetScale(blockLayer->GetScale());
    // A stopped blink can leave the marker half faded, so the new one starts from full opacity.
    marker->SetOpacity(255);
    marker->RunAction(Blink());
  }
}

void ItemPanels::EnableConfirm(bool enabled) {
  // The hint needs no aimed cell, so its confirm button is left alone.
  for (int item : {ITEM_BOMB, ITEM_TELEPORT}) {
    tev::Node* buttons = itemPanels[static_cast<size_t>(item)]->GetChildByTag(kPanelButtons);
    static_cast<tev::Button*>(buttons->GetChildByTag(kConfirmTag))->SetEnabled(enabled);
  }
}

void ItemPanels::Refresh_ItemCursor(Cell cell, int gamePhase) {
  if (cell == kNoCell) {
    itemCursor = kNoCell;
    itemCursorSprite->SetVisible(false);
    EnableConfirm(false);
    // Drops the item's icon, so the next aim adds the one that fits its own phase.
    itemCursorSprite->RemoveAllChildren();
    return;
  }
  const tev::Node* player = view.GetPlayer();
  // Each early return from here on leaves the previous aim, its highlight and the confirm buttons
  // as they were. CheckAreaOut must be true for the cell to go on.
  if (cell == itemCursor || !board.CheckAreaOut(cell) || player == nullptr) return;
  const tev::Vec2 centre = itemCursorSprite->GetAnchorPointInPoints();
  if (gamePhase == GAME_PHASE_TELEPORT) {
    const int tag = GetCellTag(cell);
    // Differences of 0, 1 and 100 rule out the worker's own cell and its neighbours. With the
    // worker's tag at 304, the tags 303, 305, 204 and 404 are refused, while 405, at a distance of
    // 101, passes.
    const int distance = std::abs(tag - player->GetTag());
    if (board.HasWall(cell) || board.GetBoxIndex(cell) >= 0 || distance == 0 || distance == 1 ||
        distance == 100 || !board.HasFloor(cell)) {
      return;
    }
    // The icon is added once per aim; moving on to another cell keeps it and its running
    // animation.
    if (itemCursorSprite->GetChildrenCount() == 0) {
      tev::Sprite* icon = AddSceneSprite(itemCursorSprite, "ingame_item_teleport.webp", centre);
      icon->SetScale(0.8f);
      icon->RunAction(Blink());
    }
  } else if (gamePhase == GAME_PHASE_BOMB) {
    if (!board.HasWall(cell)) return;
    if (itemCursorSprite->GetChildrenCount() == 0) {
      tev::Sprite* icon = AddSceneSprite(itemCursorSprite, "ingame_item_boom.webp", centre);
      icon->SetScale(0.8f);
      icon->RunAction(Pulse());
    }
  } else {
    return;
  }
  // Reached only by an accepted cell, so the stored aim, the highlight and the enabled confirm
  // buttons change together.
  itemCursor = cell;
  itemCursorSprite->SetVisible(true);
  itemCursorSprite->SetPosition(view.GetBlockPos(cell));
  EnableConfirm(true);
}

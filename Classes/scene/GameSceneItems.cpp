// The bomb, teleport and hint items: their panels, selecting, aiming, using and cancelling.
// Hint playback and its controls are in GameSceneHint.
#include <cstdlib>

#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "core/MoveNotation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "scene/SceneNodes.h"
#include "scene/ScenePopups.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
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
// Tags are looked up among the children of one parent, so this 1, the 1 below and kPanelBackground
// don't clash: they sit in the button holder, the explanation box and the panel.
constexpr int kConfirmTag = 1;
constexpr int kExplainTextTag = 1;

// Both the build positions and the places where the opening animation ends.
constexpr tev::Vec2 kPanelBackgroundPos{360, 76};
constexpr tev::Vec2 kPanelIconPos{69, 78.5f};
constexpr float kOpenTime = 0.2f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kPointerLift = 70;
// Dark brown on the white explanation box.

// The four neighbours of the worker, in marker order: right, left, below, above.
constexpr Cell kNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// Indexed by item kind, so the order must match ItemKind.
const char* const kItemIcons[kItemKindCount] = {
    "ingame_item_boom.webp", "ingame_item_teleport.webp", "ingame_item_hint.webp"};

tev::Action* Blink() {
  return tev::RepeatForever::Create(tev::Sequence::Create({
      tev::EaseIn::Create(tev::FadeTo::Create(0.4f, 64), 2),
      tev::EaseOut::Create(tev::FadeTo::Create(0.4f, 255), 2),
  }));
}

// The cursor icon is set to 0.8 before this runs, the size each round ends on, so the loop has no
// jump.
tev::Action* Pulse() {
  return tev::RepeatForever::Create(tev::Sequence::Create({
      tev::EaseIn::Create(tev::ScaleTo::Create(0.2f, 0.7f), 2),
      tev::EaseOut::Create(tev::ScaleTo::Create(0.2f, 0.8f), 2),
  }));
}

// The jump lasts 1.0 s and the squash 0.1 + 0.9 s, so both halves of the spawn finish together and
// every round starts in step.
tev::Action* Bounce() {
  return tev::RepeatForever::Create(tev::Spawn::Create({
      tev::JumpBy::Create(1.0f, {0, 0}, 50, 1),
      tev::Sequence::Create({
          tev::ScaleTo::Create(0.1f, 0.9f, 0.7f),
          tev::EaseElasticOut::Create(tev::ScaleTo::Create(0.9f, 1.0f), kElasticPeriod),
      }),
  }));
}

// A node's position is in its parent's space, so the parent converts it; the node must already be
// attached to one.
tev::Vec2 WorldPosition(const tev::Node* node) {
  return node->GetParent()->ConvertToWorldSpace(node->GetPosition());
}

}  // namespace

// Builds one hidden panel per item. Only the panel pointer is kept; the refresh and animation code
// finds the parts again by their PanelTag.
void GameScene::BuildItemPanels() {
  for (int item = 0; item < kItemKindCount; ++item) {
    tev::Node* panel = tev::Node::Create();
    panel->SetVisible(false);
    hudLayer->AddChild(panel);
    itemPanels[static_cast<size_t>(item)] = panel;

    AddSceneSprite(panel, "ingame_bottom.webp", kPanelBackgroundPos, -10, kPanelBackground);
    AddSceneSprite(panel, kItemIcons[item], kPanelIconPos, 0, kPanelIcon);
    tev::Node* buttons = tev::Node::Create();
    panel->AddChild(buttons, 0, kPanelButtons);
    AddSceneButton(buttons, "bt_no2.webp", {279, 76}, [this] { OnClick_ItemCancle(); });
    AddSceneButton(
        buttons, "bt_yes2.webp", {570, 76}, [this] { OnClick_ItemUse(); }, 0, kConfirmTag);

    tev::Sprite* explain =
        AddSceneSprite(panel, "ingame_item_explain.webp", {367, 193}, 0, kPanelExplain);
    tev::Label* text = tev::Label::CreateWithSystemFont("", "", 28);
    // Anchored at the middle of its left edge, so texts of different lengths all start at the same
    // x.
    text->SetAnchorPoint({0, 0.5f});
    text->SetTextColor(kPanelTextColor);
    text->SetPosition(20, 92);
    explain->AddChild(text, 0, kExplainTextTag);

    if (item == ITEM_TELEPORT) {
      for (int i = 0; i < 4; ++i)
        AddSceneSprite(panel, "ingame_item_x.webp", {}, 0, kPanelMarkers + i);
    } else if (item == ITEM_HINT) {
      // RefreshItemPanel moves this plain node to the worker while the jump moves the sprite
      // inside it, so the two don't fight over one position.
      tev::Node* pointer = tev::Node::Create();
      panel->AddChild(pointer, 0, kPanelMarkers);
      AddSceneSprite(pointer, "ingame_item_use2.webp", {})->RunAction(Bounce());
    }
  }
}

void GameScene::OnClick_Item(int item) {
  audio->playEff("1");
  RunGameAction(GAME_ACTION_ITEM_SELECT, {item});
}

// The cursor is cleared last because UseItem reads itemCursor for its target.
void GameScene::OnClick_ItemUse() {
  audio->playEff("1");
  RunGameAction(GAME_ACTION_ITEM_USE);
  Refresh();
  Refresh_ItemCursor(kNoCell);
}

void GameScene::OnClick_ItemCancle() {
  audio->playEff("1");
  RunGameAction(GAME_ACTION_ITEM_CANCEL);
}

// With none left, the shop opens over the paused scene instead.
void GameScene::SelectItem(int item) {
  // An index outside the item kinds is ignored, which also keeps `item + 1` below within the item
  // phases.
  if (item < 0 || item >= kItemKindCount) return;
  if (!playable) {
    tev::Log("GAME_ITEM_SELECT : stage %d cannot be played", stage);
    return;
  }
  if (main->GetItem(item) <= 0) {
    OnPause(true, true);
    network->SendHideBarAd();
    network->SendToastMessage(TextManager::GetInstance()->GetText(TEXT_NO_ITEM_LEFT));
    GetEngineScene()->AddChild(CreateShopPopup([this] {
      OnResume(true, true);
      if (mode != GAME_MODE_MULTI) network->SendShowBarAd();
      Refresh();
    }));
    return;
  }
  // Relies on the bomb, teleport and hint phases following each other in item order, starting at
  // 1: item 0 gives phase 1, item 2 gives phase 3.
  gamePhase = item + 1;
  Refresh();
  // Aiming starts without a target, so confirm stays disabled for the bomb and teleport until a
  // valid cell is touched.
  Refresh_ItemCursor(kNoCell);
}

// The buttons' opening sequence stands for the whole panel: a delay of 0.2 s and a fade of 0.3 s,
// so using and cancelling are refused for about half a second after opening.
bool GameScene::IsItemPanelAnimating() const {
  for (const tev::Node* panel : itemPanels) {
    if (panel->GetChildByTag(kPanelButtons)->GetNumberOfRunningActions() > 0) return true;
  }
  return false;
}

// A bomb or teleport is spent only on a move that happens: one refused because the worker is
// still walking or teleporting costs nothing, and the panel closes either way.
void GameScene::UseItem() {
  if (IsItemPanelAnimating()) {
    tev::Log("GAME_ITEM_USE : Running animation");
    return;
  }
  if ((gamePhase == GAME_PHASE_BOMB || gamePhase == GAME_PHASE_TELEPORT) && player != nullptr) {
    const bool bomb = gamePhase == GAME_PHASE_BOMB;
    const ItemKind kind = bomb ? ITEM_BOMB : ITEM_TELEPORT;
    // The move is the tag difference between target and worker, offset by 5050. A tag grows by 1
    // per column and 100 per row, so a target two columns right and one row below gives 5050 + 102
    // = 5152, and a bomb there is "b5152".
    const int code = 5050 + GetCellTag(itemCursor) - player->GetTag();
    // The order matters: with no item left the move is not tried, and the item is deducted only
    // after the move was accepted.
    if (main->GetItem(kind) > 0 && PlayerAction((bomb ? "b" : "t") + std::to_string(code), false)) {
      main->UseItem(kind);
    }
    gamePhase = GAME_PHASE_PLAY;
    Refresh();
    Refresh_ItemCursor(kNoCell);
  } else if (gamePhase == GAME_PHASE_HINT && main->UseItem(ITEM_HINT)) {
    gamePhase = GAME_PHASE_AUTOPLAY;
    // Playback continues from the moves already made: after 3 moves that match the solution it
    // starts at step 3. If they don't match, HintAutoplayStep resets the board and the step to 0.
    // Both fields are set before Refresh because the hint bar reads them.
    replayStep = GetMoveCount(board.GetMoveHistory());
    playbackMoves = board.GetSolution();
    Refresh();
  }
}

void GameScene::CancelItem() {
  if (IsItemPanelAnimating()) {
    tev::Log("GAME_ITEM_CANCLE : Running animation");
    return;
  }
  // Outside the three item phases there is nothing to cancel. Within them no item has been spent
  // yet, so nothing has to be given back.
  if (gamePhase < GAME_PHASE_BOMB || gamePhase > GAME_PHASE_HINT) return;
  gamePhase = GAME_PHASE_PLAY;
  Refresh();
  Refresh_ItemCursor(kNoCell);
}

void GameScene::RefreshItemPanel(int item) {
  tev::Node* panel = itemPanels[static_cast<size_t>(item)];
  panel->SetVisible(true);
  auto* text =
      static_cast<tev::Label*>(panel->GetChildByTag(kPanelExplain)->GetChildByTag(kExplainTextTag));
  // The item index doubles as a text id, so the explanations must be the first entries of
  // GlobalTextList, in item order.
  text->SetString(TextManager::GetInstance()->GetText(static_cast<GlobalTextList>(item)));
  // Only a panel opened from free play animates; a refresh coming from another phase leaves it in
  // place.
  if (lastRefreshPhase == GAME_PHASE_PLAY) AnimateItemPanelOpening(item);
  if (item == ITEM_TELEPORT) RefreshTeleportMarkers(panel);
  if (item == ITEM_HINT && player != nullptr) {
    const tev::Vec2 above = WorldPosition(player) + tev::Vec2(0, kPointerLift);
    panel->GetChildByTag(kPanelMarkers)->SetPosition(panel->ConvertToNodeSpace(above));
  }
}

// The panel grows out of the item button that opened it.
void GameScene::AnimateItemPanelOpening(int item) {
  tev::Node* panel = itemPanels[static_cast<size_t>(item)];
  const tev::Button* button = itemButtons[static_cast<size_t>(item)];
  const tev::Vec2 from = panel->ConvertToNodeSpace(WorldPosition(button));

  tev::Node* background = panel->GetChildByTag(kPanelBackground);
  const tev::Size buttonSize = button->GetContentSize();
  const tev::Size backgroundSize = background->GetContentSize();
  // A running opening is stopped first, here and for the other parts, so that two animations never
  // move the same node.
  background->StopAllActions();
  background->SetPosition(from);
  // Starts the background at the button's size; without a size there is nothing to divide by and
  // the scale is left alone.
  if (backgroundSize.width > 0 && backgroundSize.height > 0) {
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
  // Only the height starts reduced, so the elastic ease stretches the box vertically.
  explain->SetScale(1, 0.8f);
  explain->RunAction(tev::Sequence::Create({
      tev::DelayTime::Create(kOpenTime),
      tev::Spawn::Create(
          {tev::FadeIn::Create(0.1f),
           tev::EaseElasticOut::Create(tev::ScaleTo::Create(0.5f, 1), kElasticPeriod)}),
  }));
}

// A marker on each free neighbour, where a teleport may not go.
void GameScene::RefreshTeleportMarkers(tev::Node* panel) {
  const Cell worker = player != nullptr ? GetTagCell(player->GetTag()) : kNoCell;
  for (int i = 0; i < 4; ++i) {
    tev::Node* marker = panel->GetChildByTag(kPanelMarkers + i);
    const Cell cell = worker + kNeighbours[i];
    const bool shown = player != nullptr && !board.HasBlock(cell) && board.HasFloor(cell);
    marker->SetVisible(shown);
    // Blink repeats forever, so without this each refresh would add another one to the marker.
    marker->StopAllActions();
    if (!shown) continue;
    // Markers belong to the panel and cells to the block layer, so the position goes through world
    // space.
    marker->SetPosition(
        panel->ConvertToNodeSpace(blockLayer->ConvertToWorldSpace(GetBlockPos(cell))));
    marker->SetScale(blockLayer->GetScale());
    marker->SetOpacity(255);
    marker->RunAction(Blink());
  }
}

// kNoCell clears the aim; another cell becomes the target only if the current item can be used
// there. A rejected cell leaves the previous target and the confirm buttons unchanged.
void GameScene::Refresh_ItemCursor(Cell cell) {
  if (cell == kNoCell) {
    itemCursor = kNoCell;
    itemCursorSprite->SetVisible(false);
    for (int item : {ITEM_BOMB, ITEM_TELEPORT}) {
      tev::Node* buttons = itemPanels[static_cast<size_t>(item)]->GetChildByTag(kPanelButtons);
      static_cast<tev::Button*>(buttons->GetChildByTag(kConfirmTag))->SetEnabled(false);
    }
    // Dropping the icon lets the next aim create the one for its own item.
    itemCursorSprite->RemoveAllChildren();
    return;
  }
  // Despite its name, CheckAreaOut has to return true for the aim to go on. The current target is
  // skipped, so a finger moving within one cell changes nothing.
  if (cell == itemCursor || !CheckAreaOut(cell) || player == nullptr) return;
  const tev::Vec2 centre = itemCursorSprite->GetAnchorPointInPoints();
  if (gamePhase == GAME_PHASE_TELEPORT) {
    const int tag = GetCellTag(cell);
    // Tag distance 0 is the worker's own cell, 1 a side neighbour and 100 the one above or below.
    // Diagonals differ by 99 or 101 and stay allowed.
    const int distance = std::abs(tag - player->GetTag());
    if (board.HasWall(cell) || board.GetBoxIndex(cell) >= 0 || distance == 0 || distance == 1 ||
        distance == 100 || !board.HasFloor(cell)) {
      return;
    }
    // The icon is created on the first valid cell only; later cells just move its parent, so the
    // blinking isn't restarted.
    if (itemCursorSprite->GetChildrenCount() == 0) {
      tev::Sprite* icon = AddSceneSprite(itemCursorSprite, "ingame_item_teleport.webp", centre);
      icon->SetScale(0.8f);
      icon->RunAction(Blink());
    }
  } else if (gamePhase == GAME_PHASE_BOMB) {
    // A bomb can be aimed only at a wall.
    if (!board.HasWall(cell)) return;
    if (itemCursorSprite->GetChildrenCount() == 0) {
      tev::Sprite* icon = AddSceneSprite(itemCursorSprite, "ingame_item_boom.webp", centre);
      icon->SetScale(0.8f);
      icon->RunAction(Pulse());
    }
  } else {
    return;
  }
  itemCursor = cell;
  itemCursorSprite->SetVisible(true);
  itemCursorSprite->SetPosition(GetBlockPos(cell));
  // Reached only with an accepted target, so confirm is enabled exactly when itemCursor holds one.
  // The hint's button is left out because a hint needs no target.
  for (int item : {ITEM_BOMB, ITEM_TELEPORT}) {
    tev::Node* buttons = itemPanels[static_cast<size_t>(item)]->GetChildByTag(kPanelButtons);
    static_cast<tev::Button*>(buttons->GetChildByTag(kConfirmTag))->SetEnabled(true);
  }
}

// The item rules: selecting an item (or the shop when none is left), using and cancelling it;
// and the hint's controls: the step buttons, the slider and skip.
#include "audio/AudioManager.h"
#include "bridge/NetworkManager.h"
#include "core/MoveNotation.h"
#include "engine/events/Touch.h"
#include "engine/platform/Log.h"
#include "scene/GameScene.h"
#include "scene/ScenePopups.h"
#include "state/MainManager.h"
#include "state/TextManager.h"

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

// A bomb or teleport is spent only on a move that happens: one refused because the worker is
// still walking or teleporting costs nothing, and the panel closes either way.
void GameScene::UseItem() {
  if (items.IsAnimating()) {
    tev::Log("GAME_ITEM_USE : Running animation");
    return;
  }
  const tev::Node* player = boardView.GetPlayer();
  if ((gamePhase == GAME_PHASE_BOMB || gamePhase == GAME_PHASE_TELEPORT) && player != nullptr) {
    const bool bomb = gamePhase == GAME_PHASE_BOMB;
    const ItemKind kind = bomb ? ITEM_BOMB : ITEM_TELEPORT;
    const int code = 5050 + GetCellTag(items.GetItemCursor()) - player->GetTag();
    if (main->GetItem(kind) > 0 && PlayerAction((bomb ? "b" : "t") + std::to_string(code), false)) {
      main->UseItem(kind);
    }
    gamePhase = GAME_PHASE_PLAY;
    Refresh();
    Refresh_ItemCursor(kNoCell);
  } else if (gamePhase == GAME_PHASE_HINT && main->UseItem(ITEM_HINT)) {
    gamePhase = GAME_PHASE_AUTOPLAY;
    hint.Start(board.GetSolution(), GetMoveCount(board.GetMoveHistory()));
    Refresh();
  }
}

void GameScene::CancelItem() {
  if (items.IsAnimating()) {
    tev::Log("GAME_ITEM_CANCLE : Running animation");
    return;
  }
  if (gamePhase < GAME_PHASE_BOMB || gamePhase > GAME_PHASE_HINT) return;
  gamePhase = GAME_PHASE_PLAY;
  Refresh();
  Refresh_ItemCursor(kNoCell);
}

void GameScene::StopAutoplay() {
  if (gamePhase != GAME_PHASE_AUTOPLAY) return;
  if (hint.FastForward(*this)) needsRefresh = true;
  gamePhase = GAME_PHASE_SCRUB;
}

void GameScene::OnClick_CursorMove(bool back) {
  audio->playEff("1");
  const int step = hint.GetReplayStep();
  StopAutoplay();
  hint.SeekReplayStep(step + (back ? -1 : 1));
  Refresh();
}

bool GameScene::onTouchCursor_Began(tev::Touch* touch, tev::Event*) {
  if (!hint.CatchesSlider(touch->GetLocation())) return false;
  StopAutoplay();
  hint.SeekSlider(touch->GetLocation());
  Refresh();
  return true;
}

void GameScene::onTouchCursor_Moved(tev::Touch* touch, tev::Event*) {
  if (!hint.FollowsSlider(touch->GetLocation())) return;
  hint.SeekSlider(touch->GetLocation());
  Refresh();
}

void GameScene::onTouchCursor_Ended(tev::Touch*, tev::Event*) {}

void GameScene::Refresh_Cursor() {
  hint.PlaceKnob();
  if (gamePhase == GAME_PHASE_SCRUB || gamePhase == GAME_PHASE_OVER) {
    hint.BringBoardToReplayStep(*this);
  }
}

// Skip: during the hint, the rest of the solution is played and the game ends as a win;
// otherwise it brings back the result popup.
void GameScene::OnClick_Clear() {
  audio->playEff("1");
  if (gamePhase == GAME_PHASE_AUTOPLAY || gamePhase == GAME_PHASE_SCRUB) {
    if (hint.FastForward(*this)) needsRefresh = true;
    RunGameAction(GAME_ACTION_END, {1});
    return;
  }
  ReopenResultPopup();
}

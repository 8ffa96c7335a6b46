// The scene's engine room: the per-frame update in its fixed order, the redraw of the HUD,
// the live stars and the dispatch of the scripted actions.
#include "core/MoveNotation.h"
#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scene/GameScene.h"
#include "scene/MatchHeader.h"
#include "state/MainManager.h"

namespace {

// The highest control type, and so the last valid index into kControlLayouts; RefreshControls
// checks against it before indexing.
constexpr int kControlDrag = 2;

struct ControlLayout {
  tev::Vec2 pad;
  tev::Vec2 restart;
  tev::Vec2 items;
};

// By control type: 0 pad left, 1 pad right, 2 dragging (no pad).
constexpr ControlLayout kControlLayouts[] = {
    {{158, 162}, {543, 177}, {543, 65}},
    {{562, 162}, {177, 177}, {177, 65}},
    {{0, 0}, {543, 65}, {177, 65}},
};

}  // namespace

// Static, so its value outlives a scene and carries over into the next one created.
int GameScene::lastRefreshPhase = GAME_PHASE_PLAY;

// Each step reads gamePhase afresh, so a phase changed by an earlier step already counts for the
// later ones in the same tick. The redraw comes last and shows the state that all of them leave
// behind.
void GameScene::Update(float dt) {
  if (character != nullptr && character->GetNumberOfRunningActions() == 0) {
    StartCharacterAnimation(PLAYER_ANIMATION_IDLE, "ingame_ch_idle00.webp");
  }
  // The short circuit matters: CheckGameClear runs only in play, and held input is handled only
  // when it returns false.
  if (gamePhase == GAME_PHASE_PLAY && !CheckGameClear()) UpdateHeldInput(dt);
  if (gamePhase != GAME_PHASE_OVER && match) UpdateMatch(dt);
  if (mode == GAME_MODE_NORMAL) UpdateLiveStars();
  if (gamePhase == GAME_PHASE_AUTOPLAY) HintAutoplayStep();
  // Several requests within one tick cost a single redraw. The flag is cleared after Refresh, so a
  // request raised inside Refresh itself would be dropped.
  if (needsRefresh) {
    Refresh();
    needsRefresh = false;
  }
}

// Earned stars light up; a star lost to too many moves plays its loss and goes, and lights
// again when undo brings the count back under its limit.
void GameScene::UpdateLiveStars() {
  const int earned = GetStarCount(board.GetMoveHistory());
  for (int k = 0; k < static_cast<int>(stars.size()); ++k) {
    tev::Sprite* star = stars[static_cast<size_t>(k)];
    if (k < earned) {
      // A child on the star means it is already lit. If undo wins the star back while its loss
      // still plays, the old light is still the child, so the star is passed over until that light
      // removes itself and is lit anew on a later tick.
      if (star->GetChildrenCount() > 0) continue;
      tev::SkeletonAnimation* light =
          tev::SkeletonAnimation::Create("spine/kalvex.json", "spine/kalvex.atlas", 1);
      light->SetPosition(star->GetAnchorPointInPoints());
      light->SetAnimation(0, "ingame_star2", false);
      star->AddChild(light);
    } else if (star->GetChildrenCount() > 0) {
      auto* light = static_cast<tev::SkeletonAnimation*>(star->GetChildren().front());
      // Track 1 exists once the loss has started; without this check the loss would restart on
      // every frame and never finish.
      if (light->GetTrackCount() >= 2) continue;
      light->SetAnimation(1, "ingame_star", false);
      // Removing the light leaves the star childless, the state in which the branch above can
      // light it again.
      light->SetTrackEndListener(1, [light](int) { light->RemoveFromParent(); });
    }
  }
}

// Hides everything first and then shows only what the phase and mode need, so no branch has to
// know what the previous phase had left visible.
void GameScene::Refresh() {
  for (tev::Node* node :
       {static_cast<tev::Node*>(matchHeader), static_cast<tev::Node*>(pauseButton), restartGroup,
        itemGroup, padGroup, hintBar, static_cast<tev::Node*>(hintSlider),
        static_cast<tev::Node*>(movesLabel), static_cast<tev::Node*>(targetLabel), stagePlate}) {
    node->SetVisible(false);
  }
  for (tev::Node* panel : itemPanels) panel->SetVisible(false);

  if (gamePhase == GAME_PHASE_PLAY) {
    RefreshControls();
  } else if (gamePhase <= GAME_PHASE_HINT) {
    // Phases 1 to 3 line up with items 0 to 2: aiming the teleport is phase 2 and shows panel 1.
    RefreshItemPanel(gamePhase - 1);
  } else {
    // Reached by the autoplay and scrub phases and also by GAME_PHASE_OVER.
    RefreshHintBar();
  }
  if (mode == GAME_MODE_NORMAL) RefreshNormalHud();
  if (match) RefreshMatchHud();
  // Stored last, so that code called above can still compare with the phase of the previous
  // redraw.
  lastRefreshPhase = gamePhase;
}

void GameScene::RefreshControls() {
  const int control = main->GetControl();
  // An unknown control type, such as -1 or 3, falls back to layout 1, the pad on the right,
  // instead of reading outside the table.
  const ControlLayout& layout =
      kControlLayouts[control >= 0 && control <= kControlDrag ? control : 1];
  restartGroup->SetVisible(true);
  restartGroup->SetPosition(layout.restart);
  itemGroup->SetVisible(true);
  itemGroup->SetPosition(layout.items);
  // When dragging, the pad stays hidden as Refresh left it, so the {0, 0} in that layout is never
  // applied.
  if (control != kControlDrag) {
    padGroup->SetVisible(true);
    padGroup->SetPosition(layout.pad);
  }
  for (int item = 0; item < kItemKindCount; ++item) {
    itemCountLabels[static_cast<size_t>(item)]->SetString(std::to_string(main->GetItem(item)));
  }
}

void GameScene::RefreshNormalHud() {
  pauseButton->SetVisible(gamePhase != GAME_PHASE_OVER);
  itemButtons[ITEM_HINT]->SetVisible(true);
  movesLabel->SetVisible(true);
  targetLabel->SetVisible(true);
  stagePlate->SetVisible(true);
  movesLabel->SetString(std::to_string(GetMoveCount(board.GetMoveHistory())));
  targetLabel->SetString(std::to_string(GetMoveCount(board.GetSolution())));
  stageLabel->SetString(std::to_string(stage));
}

bool GameScene::RunGameAction(GameAction action, const std::vector<int>& args) {
  // A missing argument reads as 0, which means the bomb for ITEM_SELECT and a lost game for END.
  const int first = args.empty() ? 0 : args.front();
  switch (action) {
    case GAME_ACTION_STEP:
      return PlayerAction(static_cast<char>(first), false);
    case GAME_ACTION_UNDO:
      return PlayerUndo(false);
    case GAME_ACTION_ITEM_SELECT:
      SelectItem(first);
      return true;
    case GAME_ACTION_ITEM_USE:
      UseItem();
      return true;
    case GAME_ACTION_ITEM_CANCEL:
      CancelItem();
      return true;
    case GAME_ACTION_END:
      EndGame(first);
      return true;
    case GAME_ACTION_RETRY:
    case GAME_ACTION_NEXT:
    case GAME_ACTION_HOME:
      LeaveScene(action, args);
      return true;
  }
  // Reached only by values without a case. Step and undo pass on the result of their own call,
  // while the other actions report true whatever came of them.
  return false;
}

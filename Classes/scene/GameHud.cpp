/*
 * Builds the display's nodes once, then redraws them from the state it is handed. Build must come
 * first, as the other methods use the nodes unchecked. Refresh hides whatever depends on phase or
 * mode, then lets one helper show the controls and another the parts of a stage or a match. The
 * live stars stay outside that cycle: ShowLiveStars keeps no record of its own and reads each
 * star's progress from the light attached to it.
 */
#include "scene/GameHud.h"

#include "engine/nodes/Button.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scene/MatchHeader.h"
#include "scene/SceneNodes.h"
#include "state/TextManager.h"

namespace {

constexpr int kHudZ = 30;
constexpr int kMatchHeaderZ = 10;

// Group positions in the HUD layer. The table below is indexed by the control value, so its rows
// must follow the order of those constants. Restart and items stand on the side away from the pad:
// a pad at x 158 puts them at 543, one at 562 puts them at 177.
struct ControlLayout {
  tev::Vec2 pad;
  tev::Vec2 restart;
  tev::Vec2 items;
};

// By control type.
constexpr ControlLayout kControlLayouts[] = {
    {{158, 162}, {543, 177}, {543, 65}},  // pad left
    {{562, 162}, {177, 177}, {177, 65}},  // pad right
    {{0, 0}, {543, 65}, {177, 65}},       // drag: no pad
};

}  // namespace

void GameHud::Build(tev::Node* scene, int language, const HudButtons& on) {
  hudLayer = tev::Node::Create();
  scene->AddChild(hudLayer, kHudZ);
  BuildTopBar(language, on.pause);
  // The match header is filled by the match rules; a stage keeps it hidden.
  matchHeader = MatchHeader::Create();
  matchHeader->SetVisible(false);
  hudLayer->AddChild(matchHeader, kMatchHeaderZ);
  BuildControls(on);
}

void GameHud::BuildTopBar(int language, const std::function<void()>& pause) {
  AddSceneSprite(hudLayer, "ingame_top.webp", {360, 1166}, -10);
  AddSceneSprite(hudLayer,
                 TextManager::GetLocalizedFrameName(language, "01_ingame", "ingame_moves.webp"),
                 {62, 1124});
  AddSceneSprite(hudLayer,
                 TextManager::GetLocalizedFrameName(language, "01_ingame", "ingame_target.webp"),
                 {179, 1124});
  movesLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
  movesLabel->SetPosition(62, 1090);
  hudLayer->AddChild(movesLabel);
  targetLabel = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
  targetLabel->SetPosition(179, 1090);
  hudLayer->AddChild(targetLabel);
  for (size_t i = 0; i < stars.size(); ++i) {
    stars[i] = AddSceneSprite(hudLayer, "ingame_star.webp", {344 + 75.0f * i, 1102});
  }
  stagePlate = AddSceneSprite(hudLayer, "stage.webp", {360, 1020});
  stageLabel = tev::Label::CreateWithBMFont("fonts/stage_num_unlock.fnt", "");
  // The position is in the plate's own coordinates; as its child, the label needs no hiding of its
  // own in Refresh.
  stageLabel->SetPosition(stagePlate->GetAnchorPointInPoints());
  stagePlate->AddChild(stageLabel);
  pauseButton = AddSceneButton(hudLayer, "ingame_bt_pause.webp", {676, 1102}, pause);
}

// The pad's buttons are the direction input's; the HUD places and shows their group.
void GameHud::BuildControls(const HudButtons& on) {
  padGroup = tev::Node::Create();
  hudLayer->AddChild(padGroup);

  restartGroup = tev::Node::Create();
  hudLayer->AddChild(restartGroup);
  AddSceneButton(restartGroup, "ingame_bt_restart.webp", {-112, 0}, on.restart);
  undoButton = AddSceneButton(restartGroup, "ingame_bt_undo.webp", {56, 0});

  itemGroup = tev::Node::Create();
  hudLayer->AddChild(itemGroup);
  static const char* const kItemFrames[kItemKindCount] = {
      "ingame_bt_boom.webp", "ingame_bt_teleport.webp", "ingame_bt_hint.webp"};
  for (int item = 0; item < kItemKindCount; ++item) {
    const size_t i = static_cast<size_t>(item);
    // Both captures are copies: the loop variable is gone by the time of a click, and the caller's
    // HudButtons need not outlive Build. The buttons stand at x -112, 0 and 112 within the group.
    itemButtons[i] = AddSceneButton(itemGroup, kItemFrames[i], {-112.0f + 112.0f * item, 0},
                                    [select = on.item, item] { select(item); });
    const tev::Size size = itemButtons[i]->GetContentSize();
    // Placed 12 units in from the button's far corner, so it follows the art's size: a 100 by 100
    // button gets its count box at (88, 88).
    tev::Sprite* box = AddSceneSprite(itemButtons[i], "ingame_item_numbox.webp",
                                      {size.width - 12, size.height - 12}, 1);
    itemCountLabels[i] = tev::Label::CreateWithBMFont("fonts/num.fnt", "0");
    itemCountLabels[i]->SetScale(0.6f);
    itemCountLabels[i]->SetPosition(box->GetAnchorPointInPoints());
    box->AddChild(itemCountLabels[i]);
  }
}

void GameHud::Refresh(const HudState& state) {
  // Everything goes dark first, so nothing from an earlier phase or mode lingers and the helpers
  // only have to switch on what they need. The casts give the braced list a single element type.
  for (tev::Node* node :
       {static_cast<tev::Node*>(matchHeader), static_cast<tev::Node*>(pauseButton), restartGroup,
        itemGroup, padGroup, static_cast<tev::Node*>(movesLabel),
        static_cast<tev::Node*>(targetLabel), stagePlate}) {
    node->SetVisible(false);
  }
  if (state.gamePhase == GAME_PHASE_PLAY) RefreshControls(state);
  if (state.mode == GAME_MODE_NORMAL) RefreshStageBar(state);
  if (state.mode == GAME_MODE_MULTI) RefreshMatchHeader(state);
}

void GameHud::RefreshControls(const HudState& state) {
  const int control = state.control;
  // An out-of-range control value falls back to the right-hand pad instead of reading past the
  // table.
  const ControlLayout& layout =
      kControlLayouts[control >= CONTROL_PAD_LEFT && control <= CONTROL_DRAG ? control
                                                                             : CONTROL_PAD_RIGHT];
  restartGroup->SetVisible(true);
  restartGroup->SetPosition(layout.restart);
  itemGroup->SetVisible(true);
  itemGroup->SetPosition(layout.items);
  // Tests for drag alone, so a value that fell back to the right-hand layout also gets its pad
  // shown.
  if (control != CONTROL_DRAG) {
    padGroup->SetVisible(true);
    padGroup->SetPosition(layout.pad);
  }
  for (size_t item = 0; item < itemCountLabels.size(); ++item) {
    itemCountLabels[item]->SetString(std::to_string(state.items[item]));
  }
}

void GameHud::RefreshStageBar(const HudState& state) {
  // Shown in every phase but the ended one, unlike the controls, which need the play phase.
  pauseButton->SetVisible(state.gamePhase != GAME_PHASE_OVER);
  // Undoes RefreshMatchHeader, which hides this button itself and not its group.
  itemButtons[ITEM_HINT]->SetVisible(true);
  movesLabel->SetVisible(true);
  targetLabel->SetVisible(true);
  stagePlate->SetVisible(true);
  movesLabel->SetString(std::to_string(state.moves));
  targetLabel->SetString(std::to_string(state.target));
  stageLabel->SetString(std::to_string(state.stage));
}

void GameHud::RefreshMatchHeader(const HudState& state) {
  matchHeader->SetVisible(true);
  itemButtons[ITEM_HINT]->SetVisible(false);
  for (int item : {ITEM_BOMB, ITEM_TELEPORT}) {
    // With none left the button goes dead, so a bomb count of 0 disables the bomb. Only a match
    // does this; the stage path leaves the enabled state alone.
    itemButtons[static_cast<size_t>(item)]->SetEnabled(state.items[static_cast<size_t>(item)] > 0);
  }
  matchHeader->SetCounts(state.ownBoxes, state.opponentBoxes, state.boxCount);
}

void GameHud::ShowLiveStars(int earned) {
  for (int k = 0; k < static_cast<int>(stars.size()); ++k) {
    tev::Sprite* star = stars[static_cast<size_t>(k)];
    if (k < earned) {
      // A child on the star is its light, so a star already lit is left alone on later frames.
      // This relies on nothing else being attached to the star.
      if (star->GetChildrenCount() > 0) continue;
      tev::SkeletonAnimation* light =
          tev::SkeletonAnimation::Create("spine/kalvex.json", "spine/kalvex.atlas", 1);
      light->SetPosition(star->GetAnchorPointInPoints());
      light->SetAnimation(0, "ingame_star2", false);
      star->AddChild(light);
    } else if (star->GetChildrenCount() > 0) {
      auto* light = static_cast<tev::SkeletonAnimation*>(star->GetChildren().front());
      // A second track means the loss is already playing; without this check each frame would
      // start it afresh and it would never finish. If earned drops from 3 to 2, the third star
      // starts its loss once and is skipped until the light goes.
      if (light->GetTrackCount() >= 2) continue;
      light->SetAnimation(1, "ingame_star", false);
      // Removing the light leaves the star childless, which is what lets it light again. A star
      // regained during its loss therefore waits for the loss to end.
      light->SetTrackEndListener(1, [light](int) { light->RemoveFromParent(); });
    }
  }
}

void GameHud::SetMatchPlayers(const std::vector<std::string>& info) {
  matchHeader->SetPlayers(info);
}

void GameHud::ShowTimeLeft(float percent) {
  matchHeader->SetTimeLeft(percent);
}

bool GameHud::IsUndoHeld() const {
  return IsSceneButtonHeld(undoButton);
}

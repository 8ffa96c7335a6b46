// The board sprites: floor tiles, walls, boxes and the worker, each tagged with its cell, and
// the moves that the Board applies and the sprites then follow.
#include <cmath>

#include "audio/AudioManager.h"
#include "core/BoardFrames.h"
#include "core/StarRating.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Types.h"
#include "engine/nodes/Sprite.h"
#include "scene/GameScene.h"
#include "state/MetaInfo.h"

namespace {

// Walls and boxes are added to the same layer at 0, so workers draw over them.
constexpr int kWorkerZ = 10;
constexpr int kGoalMarkTag = 1;

}  // namespace

tev::Vec2 GameScene::GetBlockPos(Cell cell) const {
  const BoardPoint point = board.GetBlockPos(cell);
  return {point.x, point.y};
}

// The leading :: reaches the free function; without it the name would find this member, which
// hides it.
int GameScene::GetStarCount(const std::string& moves) const {
  return ::GetStarCount(moves, board.GetSolution(), *meta);
}

void GameScene::SetFloor() {
  floorLayer->RemoveAllChildren();
  board.SetFloor();
  for (int tag : board.GetFloorTags()) AddFloorTile(tag);
}

// Serves both the full floor build and a single tile that a move adds. The goal mark is a child of
// the tile, so removing the tile by its tag takes the mark along.
tev::Sprite* GameScene::AddFloorTile(int tag) {
  const Cell cell = GetTagCell(tag);
  tev::Sprite* tile = tev::Sprite::CreateWithSpriteFrameName(GetFloorFrameName(cell));
  tile->SetPosition(GetBlockPos(cell));
  floorLayer->AddChild(tile, 0, tag);
  if (board.IsGoal(cell) && tile->GetChildByTag(kGoalMarkTag) == nullptr) {
    tev::Sprite* goal = tev::Sprite::CreateWithSpriteFrameName("ingame_goal.webp");
    // A child's position is in the tile's own space, so the tile's anchor point is used here, not
    // the cell's board position.
    goal->SetPosition(tile->GetAnchorPointInPoints());
    tile->AddChild(goal, 0, kGoalMarkTag);
  }
  return tile;
}

// Rebuilds the walls, boxes and workers from the map. The node pointers are cleared together with
// the nodes they point to, and the Board sets up its blocks before its boxes, rows and worker tag
// are read. Each worker in the map gets a sprite, but only the one on the Board's worker tag
// becomes `player`.
void GameScene::SetBlock() {
  blockLayer->RemoveAllChildren();
  player = nullptr;
  character = nullptr;
  boxes.clear();
  board.SetBlock();
  boxes.resize(board.GetBoxes().size(), nullptr);
  const std::vector<std::string>& rows = board.GetMapRows();
  const int controlledTag = board.GetWorkerTag();
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x) {
      const Cell cell{x, y};
      const int tag = GetCellTag(cell);
      switch (rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
        case '#':
          AddWall(tag);
          break;
        // In the usual Sokoban notation '+' is a worker on a goal and '*' a box on a goal. They
        // share the cases of '@' and '$' because the goal mark belongs to the floor tile.
        case '@':
        case '+':
          AddPlayer(tag, tag == controlledTag);
          break;
        case '$':
        case '*': {
          tev::Sprite* box = tev::Sprite::CreateWithSpriteFrameName(GetBoxFrameName(board, cell));
          box->SetPosition(GetBlockPos(cell));
          blockLayer->AddChild(box, 0, tag);
          // Stored by the Board's index, which stays the way to find this sprite after its tag has
          // changed with a move.
          boxes[static_cast<size_t>(board.GetBoxIndex(cell))] = box;
          break;
        }
        default:
          break;
      }
    }
  }
}

tev::Sprite* GameScene::AddWall(int tag) {
  const Cell cell = GetTagCell(tag);
  tev::Sprite* wall = tev::Sprite::CreateWithSpriteFrameName(GetWallFrameName(board, cell));
  wall->SetPosition(GetBlockPos(cell));
  blockLayer->AddChild(wall, 0, tag);
  return wall;
}

// The worker node is an empty sprite; its one child, turned to match the art, animates.
void GameScene::AddPlayer(int tag, bool controlled) {
  tev::Sprite* worker = tev::Sprite::Create();
  // Lets the fades that AnimateTeleport runs on this empty node reach the figure, which is what is
  // seen.
  worker->SetCascadeOpacityEnabled(true);
  worker->SetPosition(GetBlockPos(GetTagCell(tag)));
  tev::Sprite* figure = tev::Sprite::CreateWithSpriteFrameName("ingame_ch_idle00.webp");
  figure->SetRotation(180);
  figure->RunAction(GetPlayerAnimation(PLAYER_ANIMATION_IDLE));
  worker->AddChild(figure);
  blockLayer->AddChild(worker, kWorkerZ, tag);
  if (controlled) {
    player = worker;
    character = figure;
  }
}

void GameScene::SetEff() {
  itemCursorSprite = tev::Sprite::CreateWithSpriteFrameName("ingame_item_use.webp");
  itemCursorSprite->SetContentSize({meta->tileSize, meta->tileSize});
  itemCursorSprite->SetVisible(false);
  effectLayer->AddChild(itemCursorSprite);
}

// Brings a sprite to the cell held in its tag, so the caller sets the new tag first. The frame or
// facing is updated at once; the position then follows by animation, or directly when `instant` is
// set.
void GameScene::Refresh_Block(tev::Node* sprite, BlockKind kind, bool undo, bool instant,
                              bool push) {
  const Cell cell = GetTagCell(sprite->GetTag());
  const tev::Vec2 target = GetBlockPos(cell);
  switch (kind) {
    case BLOCK_WALL:
      static_cast<tev::Sprite*>(sprite)->SetSpriteFrame(GetWallFrameName(board, cell));
      break;
    case BLOCK_PLAYER: {
      const tev::Vec2 delta = target - sprite->GetPosition();
      // Skips the turn when the worker is already within one unit of its target: a zero delta
      // gives angle 0 and would turn it to face up.
      if (delta.Dot(delta) > 1.0f) {
        // Clockwise from "up"; taking a move back walks backwards, still facing the move.
        float angle = std::atan2(delta.x, delta.y);
        // A step right has a delta of (t, 0), which gives 90 degrees. Undoing it has (-t, 0),
        // which gives -90, and the added 180 makes it 90 again.
        if (undo) angle += tev::kPi;
        // A longer distance is a teleport, which keeps the old facing. AnimateMove uses the same
        // limit, and the 0.1 leaves room for float rounding.
        if (delta.Length() <= meta->tileSize + 0.1f) sprite->SetRotation(angle * 180 / tev::kPi);
      }
      break;
    }
    case BLOCK_BOX:
      static_cast<tev::Sprite*>(sprite)->SetSpriteFrame(GetBoxFrameName(board, cell));
      break;
  }
  // A slide left running would go on moving the sprite after it is placed below. For the worker
  // this also drops the rest of its sequence, including a pending OnAfterMove.
  sprite->StopAllActions();
  if (!instant) {
    AnimateMove(sprite, kind, push);
    return;
  }
  sprite->SetPosition(target);
  // The figure runs its own actions, so a walk or work loop would outlast the stop above. An idle
  // loop already running is left alone, so a series of instant moves does not restart it each
  // time.
  if (sprite == player && character != nullptr &&
      character->GetActionByTag(PLAYER_ANIMATION_IDLE) == nullptr) {
    StartCharacterAnimation(PLAYER_ANIMATION_IDLE, "ingame_ch_idle00.webp");
  }
}

bool GameScene::PlayerAction(char letter, bool instant) {
  return PlayerAction(std::string(1, letter), instant);
}

bool GameScene::PlayerAction(const std::string& move, bool instant) {
  // A move waits for the worker's last one to finish playing.
  if (!instant && (player == nullptr || player->GetNumberOfRunningActions() > 0)) return false;
  BoardChange change;
  // The Board decides first; when it refuses, no sprite has been touched. An instant move skips
  // the busy test above and cuts short what the worker is playing.
  if (!board.ApplyMove(move, &change)) return false;
  ApplyChange(change, instant);
  return true;
}

bool GameScene::PlayerUndo(bool instant) {
  if (!instant && (player == nullptr || player->GetNumberOfRunningActions() > 0)) return false;
  BoardChange change;
  if (!board.UndoMove(&change)) return false;
  ApplyChange(change, instant);
  return true;
}

// Moves the sprites to what the Board says changed, in the Board's order (a pushed box
// before the worker).
void GameScene::ApplyChange(const BoardChange& change, bool instant) {
  const bool push = change.kind == MoveKind::kPush;
  if (change.kind == MoveKind::kBomb && change.undo) {
    // The worker counts as busy while the wall comes back.
    player->RunAction(tev::DelayTime::Create(meta->undoDelay));
  }
  for (const BoardEvent& event : change) {
    switch (event.type) {
      case BoardEventType::kBoxMoved: {
        tev::Sprite* box = boxes[static_cast<size_t>(event.boxIndex)];
        // The tag goes first because Refresh_Block and AnimateMove both read the target cell from
        // it.
        box->SetTag(event.tag);
        Refresh_Block(box, BLOCK_BOX, change.undo, instant, push);
        break;
      }
      case BoardEventType::kWorkerMoved:
        player->SetTag(event.tag);
        Refresh_Block(player, BLOCK_PLAYER, change.undo, instant, push);
        break;
      case BoardEventType::kWallRemoved:
        // The effect takes its place from the event's tag and lives in the effect layer, so it
        // plays on after the wall is gone.
        if (!instant) {
          audio->playEff("4");
          PlayEffect("effect_bomb", GetBlockPos(GetTagCell(event.tag)), 0);
        }
        // Found by cell tag alone, so this relies on no box or worker in the layer carrying the
        // same tag.
        blockLayer->RemoveChildByTag(event.tag);
        break;
      case BoardEventType::kWallAdded:
        // AddWall has already put the sprite on its cell, so the slide of an animated undo covers
        // no distance.
        Refresh_Block(AddWall(event.tag), BLOCK_WALL, true, instant, false);
        break;
      case BoardEventType::kTileAdded:
        AddFloorTile(event.tag);
        break;
      case BoardEventType::kTileRemoved:
        floorLayer->RemoveChildByTag(event.tag);
        break;
    }
  }
}

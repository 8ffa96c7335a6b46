/*
 * Draws the board as sprites on three layers and animates the changes the board reports. Build
 * makes the layers and must run first; Place scales and centres them, SetFloor and SetBlock fill
 * them from the board, and ApplyChange then shows each change. A sprite's node tag names its cell:
 * a move updates the tag first, then Refresh_Block works out the target from it and jumps, slides
 * or teleports the sprite there. The board is only read here, and the callback given to Build runs
 * when an animated worker move ends.
 */
#include "scene/BoardView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "core/BoardFrames.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "scene/WorkerAnimation.h"
#include "state/MetaInfo.h"

namespace {

constexpr int kFloorZ = 10;
constexpr int kBlockZ = 15;
constexpr int kEffectZ = 20;
// An order inside blockLayer, where walls and boxes have 0, so the worker is drawn over them; the
// three above order the layers inside boardRoot.
constexpr int kWorkerZ = 10;
constexpr int kGoalMarkTag = 1;

constexpr const char* kSkeletonJson = "spine/kalvex.json";
constexpr const char* kSkeletonAtlas = "spine/kalvex.atlas";

}  // namespace

BoardView::BoardView(const Board& board, AudioManager* audio, const MetaInfo& meta)
    : board(board), audio(audio), meta(meta) {}

void BoardView::Build(tev::Node* parent, std::function<void()> onMoveDone) {
  moveDone = std::move(onMoveDone);
  tev::Director* director = tev::Director::GetInstance();
  const tev::Size visible = director->GetVisibleSize();
  const tev::Vec2 origin = director->GetVisibleOrigin();
  const tev::Size boardSize(meta.boardSize.width, meta.boardSize.height);
  boardRoot = tev::Node::Create();
  boardRoot->SetPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
  boardRoot->SetContentSize(boardSize);
  parent->AddChild(boardRoot);
  floorLayer = tev::Node::Create();
  blockLayer = tev::Node::Create();
  effectLayer = tev::Node::Create();
  for (auto [layer, z] :
       {std::pair{floorLayer, kFloorZ}, {blockLayer, kBlockZ}, {effectLayer, kEffectZ}}) {
    layer->SetContentSize(boardSize);
    boardRoot->AddChild(layer, z);
  }
}

void BoardView::Place() {
  const float width = static_cast<float>(board.GetWidth());
  const float height = static_cast<float>(board.GetHeight());
  const float tile = meta.tileSize;
  // The longer side plus two tiles of margin fills the board's width: 8 by 6 tiles of size 64 on a
  // width of 640 give 640 / (10 * 64) = 1.
  const float scale = meta.boardSize.width / (std::max(width + 2, height + 2) * tile);
  // Spans width - 1 tiles because positions are tile centres: with 8 columns of 64 at scale 1 the
  // offset is -224, which puts the last column, at 448, on +224.
  const tev::Vec2 offset(-0.5f * scale * tile * (width - 1), -0.5f * scale * tile * (height - 1));
  for (tev::Node* layer : {blockLayer, floorLayer, effectLayer}) {
    layer->SetPosition(offset);
    layer->SetScale(scale);
  }
}

tev::Vec2 BoardView::GetBlockPos(Cell cell) const {
  const BoardPoint point = board.GetBlockPos(cell);
  return {point.x, point.y};
}

// Tests a square around the root's origin with boardSize.width as its side, edges included;
// `below` extends only the lower edge.
bool BoardView::IsOnBoard(tev::Vec2 world, float below) const {
  const tev::Vec2 local = boardRoot->ConvertToNodeSpace(world);
  const float half = meta.boardSize.width / 2;
  return !(local.x < -half || local.x > half || local.y < -half - below || local.y > half);
}

Cell BoardView::GetCellAt(tev::Vec2 world) const {
  // The conversion undoes the layer's offset and scale, so Place must have run. Rounding picks the
  // nearest tile centre: 130 / 64 is 2.03, column 2.
  const tev::Vec2 local = effectLayer->ConvertToNodeSpace(world) / meta.tileSize;
  const int x = static_cast<int>(std::lround(local.x));
  const int y = static_cast<int>(std::lround(local.y));
  // Rows count from the top while y grows upwards: with height 6, y 0 is row 5. The cell is not
  // clamped and can lie outside the board.
  return {x, board.GetHeight() - 1 - y};
}

void BoardView::SetFloor() {
  floorLayer->RemoveAllChildren();
  for (int tag : board.GetFloorTags()) AddFloorTile(tag);
}

tev::Sprite* BoardView::AddFloorTile(int tag) {
  const Cell cell = GetTagCell(tag);
  tev::Sprite* tile = tev::Sprite::CreateWithSpriteFrameName(GetFloorFrameName(cell));
  tile->SetPosition(GetBlockPos(cell));
  // The tag is what lets a later kTileRemoved event find this tile; the goal mark is its child and
  // goes with it.
  floorLayer->AddChild(tile, 0, tag);
  if (board.IsGoal(cell) && tile->GetChildByTag(kGoalMarkTag) == nullptr) {
    tev::Sprite* goal = tev::Sprite::CreateWithSpriteFrameName("ingame_goal.webp");
    goal->SetPosition(tile->GetAnchorPointInPoints());
    tile->AddChild(goal, 0, kGoalMarkTag);
  }
  return tile;
}

void BoardView::SetBlock() {
  blockLayer->RemoveAllChildren();
  // These pointed at sprites that were just removed, so they are cleared before the walk below
  // fills them again.
  player = nullptr;
  character = nullptr;
  boxes.assign(board.GetBoxes().size(), nullptr);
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
        case '@':
        case '+':
          // A map may show several workers; only the one on the board's worker tag becomes
          // `player` and gets moved by events.
          AddPlayer(tag, tag == controlledTag);
          break;
        case '$':
        case '*': {
          tev::Sprite* box = tev::Sprite::CreateWithSpriteFrameName(GetBoxFrameName(board, cell));
          box->SetPosition(GetBlockPos(cell));
          blockLayer->AddChild(box, 0, tag);
          // Stored under the board's own box index, because kBoxMoved events name a box by that
          // index and not by its cell.
          boxes[static_cast<size_t>(board.GetBoxIndex(cell))] = box;
          break;
        }
        default:
          break;
      }
    }
  }
}

tev::Sprite* BoardView::AddWall(int tag) {
  const Cell cell = GetTagCell(tag);
  tev::Sprite* wall = tev::Sprite::CreateWithSpriteFrameName(GetWallFrameName(board, cell));
  wall->SetPosition(GetBlockPos(cell));
  blockLayer->AddChild(wall, 0, tag);
  return wall;
}

// The worker node is an empty sprite; its one child, turned to match the art, animates.
void BoardView::AddPlayer(int tag, bool controlled) {
  tev::Sprite* worker = tev::Sprite::Create();
  // Lets the fades that AnimateTeleport runs on this empty node reach the visible figure below it.
  worker->SetCascadeOpacityEnabled(true);
  worker->SetPosition(GetBlockPos(GetTagCell(tag)));
  tev::Sprite* figure = tev::Sprite::CreateWithSpriteFrameName("ingame_ch_idle00.webp");
  figure->SetRotation(180);
  figure->RunAction(CreatePlayerAnimation(PLAYER_ANIMATION_IDLE, meta.moveTime));
  worker->AddChild(figure);
  blockLayer->AddChild(worker, kWorkerZ, tag);
  if (controlled) {
    player = worker;
    character = figure;
  }
}

void BoardView::Refresh_Block(tev::Node* sprite, BlockKind kind, bool undo, bool instant,
                              bool push) {
  // The tag must already hold the new cell while the position is still the old one; the difference
  // gives the direction and distance of the move.
  const Cell cell = GetTagCell(sprite->GetTag());
  const tev::Vec2 target = GetBlockPos(cell);
  switch (kind) {
    case BLOCK_WALL:
      static_cast<tev::Sprite*>(sprite)->SetSpriteFrame(GetWallFrameName(board, cell));
      break;
    case BLOCK_PLAYER: {
      const tev::Vec2 delta = target - sprite->GetPosition();
      // A worker already in place keeps its rotation, since a zero delta has no direction.
      if (delta.Dot(delta) > 1.0f) {
        // Clockwise from "up"; taking a move back walks backwards, still facing the move.
        float angle = std::atan2(delta.x, delta.y);
        // A step right of 64 has delta (64, 0), so atan2 gives 90 degrees; undone, it becomes 270.
        if (undo) angle += tev::kPi;
        // Only a step of one tile turns the worker, with 0.1 of slack for rounding; a teleport
        // leaves its facing alone.
        if (delta.Length() <= meta.tileSize + 0.1f) sprite->SetRotation(angle * 180 / tev::kPi);
      }
      break;
    }
    case BLOCK_BOX:
      static_cast<tev::Sprite*>(sprite)->SetSpriteFrame(GetBoxFrameName(board, cell));
      break;
  }
  // Ends a move still under way, so two slides never pull at one sprite; the rest of a stopped
  // sequence, its moveDone call included, does not run.
  sprite->StopAllActions();
  if (!instant) {
    AnimateMove(sprite, kind, push);
    return;
  }
  sprite->SetPosition(target);
  if (sprite == player && character != nullptr &&
      character->GetActionByTag(PLAYER_ANIMATION_IDLE) == nullptr) {
    StartCharacterAnimation(PLAYER_ANIMATION_IDLE, "ingame_ch_idle00.webp");
  }
}

// With `instant`, sprites jump to their cells without sound, effect or a moveDone call. Events are
// applied in the order the change lists them.
void BoardView::ApplyChange(const BoardChange& change, bool instant) {
  const bool push = change.kind == MoveKind::kPush;
  if (change.kind == MoveKind::kBomb && change.undo) {
    // The worker counts as busy while the wall comes back.
    player->RunAction(tev::DelayTime::Create(meta.undoDelay));
  }
  for (const BoardEvent& event : change) {
    switch (event.type) {
      case BoardEventType::kBoxMoved: {
        tev::Sprite* box = boxes[static_cast<size_t>(event.boxIndex)];
        box->SetTag(event.tag);
        Refresh_Block(box, BLOCK_BOX, change.undo, instant, push);
        break;
      }
      case BoardEventType::kWorkerMoved:
        player->SetTag(event.tag);
        Refresh_Block(player, BLOCK_PLAYER, change.undo, instant, push);
        break;
      case BoardEventType::kWallRemoved:
        if (!instant) {
          audio->playEff("4");
          PlayEffect("effect_bomb", GetBlockPos(GetTagCell(event.tag)), 0);
        }
        blockLayer->RemoveChildByTag(event.tag);
        break;
      case BoardEventType::kWallAdded:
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

bool BoardView::IsBusy() const {
  // No controlled worker counts as busy. Only actions on the worker node are counted; the figure's
  // endless idle runs on its child and must stay there, or the worker would never be free.
  return player == nullptr || player->GetNumberOfRunningActions() > 0;
}

void BoardView::KeepCharacterAnimated() {
  if (character != nullptr && character->GetNumberOfRunningActions() == 0) {
    StartCharacterAnimation(PLAYER_ANIMATION_IDLE, "ingame_ch_idle00.webp");
  }
}

void BoardView::PlayAnimationOnce(PlayerAnimation animation) {
  tev::Sprite* show = tev::Sprite::CreateWithSpriteFrameName("ingame_ch_idle00.webp");
  show->RunAction(tev::Sequence::Create(
      {CreatePlayerActionInterval(animation, meta.moveTime), tev::RemoveSelf::Create()}));
  effectLayer->AddChild(show);
}

void BoardView::StartCharacterAnimation(PlayerAnimation animation, const char* firstFrame) {
  character->StopAllActions();
  // A null firstFrame keeps the frame now shown, until the new animation sets its own.
  if (firstFrame != nullptr) character->SetSpriteFrame(firstFrame);
  character->RunAction(CreatePlayerAnimation(animation, meta.moveTime));
}

void BoardView::AnimateMove(tev::Node* sprite, BlockKind kind, bool push) {
  const tev::Vec2 target = GetBlockPos(GetTagCell(sprite->GetTag()));
  // More than one tile away can only be shown as a teleport: with tiles of 64 the limit is 64.1,
  // so even a diagonal neighbour at about 90.5 counts.
  if (sprite->GetPosition().Distance(target) > meta.tileSize + 0.1f) {
    AnimateTeleport(sprite);
    return;
  }
  tev::MoveTo* slide = tev::MoveTo::Create(meta.moveTime, target);
  // A pushed box slides for the same moveTime as the worker, so they arrive together; sound and
  // moveDone are left to the worker, giving one of each per push.
  if (kind != BLOCK_PLAYER) {
    sprite->RunAction(slide);
    return;
  }
  if (push) {
    audio->playEff("2");
    StartCharacterAnimation(PLAYER_ANIMATION_WORK, "ingame_ch_work00.webp");
  } else {
    audio->playEff("3");
    StartCharacterAnimation(PLAYER_ANIMATION_WALK, "ingame_ch_walk00.webp");
  }
  const PlayerAnimation next = push ? PLAYER_ANIMATION_AFTER : PLAYER_ANIMATION_IDLE;
  sprite->RunAction(tev::Sequence::Create({
      slide,
      tev::CallFunc::Create([this] { moveDone(); }),
      tev::CallFunc::Create([this, next] { StartCharacterAnimation(next, nullptr); }),
  }));
}

// The worker vanishes, reappears on its new cell, and is busy for the whole show.
void BoardView::AnimateTeleport(tev::Node* sprite) {
  audio->playEff("5");
  const tev::Vec2 target = GetBlockPos(GetTagCell(sprite->GetTag()));
  // Position and rotation are read when the callback runs, not when the sequence is built, so the
  // first effect shows on the old cell and the second on the new. The 180 matches the figure's
  // turn in AddPlayer.
  auto effectHere = [this, sprite](const char* animation) {
    return tev::CallFunc::Create([this, sprite, animation] {
      PlayEffect(animation, sprite->GetPosition(), sprite->GetRotation() + 180);
    });
  };
  sprite->RunAction(tev::Sequence::Create({
      tev::FadeOut::Create(0),
      effectHere("teleport1"),
      tev::DelayTime::Create(meta.teleportDelayOut),
      tev::MoveTo::Create(0, target),
      effectHere("teleport2"),
      tev::DelayTime::Create(meta.teleportDelayIn),
      tev::FadeIn::Create(0),
      tev::CallFunc::Create([this] { moveDone(); }),
  }));
}

void BoardView::PlayEffect(const char* animation, tev::Vec2 position, float rotation) {
  tev::SkeletonAnimation* effect = tev::SkeletonAnimation::Create(kSkeletonJson, kSkeletonAtlas, 1);
  effect->SetPosition(position);
  effect->SetRotation(rotation);
  effect->SetAnimation(0, animation, false);
  // Nothing else keeps the effect, so it removes itself when its track ends; a looping animation
  // would stay on the layer.
  effect->SetTrackEndListener(0, [effect](int) { effect->RemoveFromParent(); });
  effectLayer->AddChild(effect);
}

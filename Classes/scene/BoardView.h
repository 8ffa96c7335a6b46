// The board's sprites: the board root centred on the screen, its floor, block and effect
// layers, and in them the floor tiles, walls, boxes and workers, each tagged with its cell.
// The scene changes the Board; the view moves the sprites the Board says changed, animates
// them, and answers whether the worker is still busy with a move.
#pragma once

#include <functional>
#include <vector>

#include "core/Board.h"
#include "engine/base/Types.h"
#include "scene/GameTypes.h"

namespace tev {
class Node;
class Sprite;
}  // namespace tev

class AudioManager;
class MetaInfo;

class BoardView {
 public:
  BoardView(const Board& board, AudioManager* audio, const MetaInfo& meta);

  // The board root and its layers on `parent`. `moveDone` runs whenever an animated worker
  // move has finished playing (the scene's after-move check).
  void Build(tev::Node* parent, std::function<void()> moveDone);
  // Scales and centres the layers on the board loaded now: the board plus a one-cell margin
  // fills the board square.
  void Place();

  // The centre of a cell in the layers' coordinates.
  tev::Vec2 GetBlockPos(Cell cell) const;
  // Whether `world` falls on the board square, which reaches `below` further down.
  bool IsOnBoard(tev::Vec2 world, float below) const;
  // The cell whose centre is nearest to `world`.
  Cell GetCellAt(tev::Vec2 world) const;

  // The sprites of the floor, or of the walls, boxes and workers, as the Board has them now.
  void SetFloor();
  void SetBlock();
  // Brings a sprite in line with its tag: its frame, the worker's facing, its move.
  void Refresh_Block(tev::Node* sprite, BlockKind kind, bool undo, bool instant, bool push);
  // Follows what a move changed, in the Board's order (a pushed box before the worker).
  void ApplyChange(const BoardChange& change, bool instant);

  // The worker still plays its last move, or there is no worker: no move may start.
  bool IsBusy() const;
  // The idle loop again, once the character has run out of animations.
  void KeepCharacterAnimated();
  // One round of `animation` on a sprite of its own at the effect layer's origin.
  void PlayAnimationOnce(PlayerAnimation animation);

  tev::Node* GetPlayer() const { return player; }
  tev::Sprite* GetCharacter() const { return character; }
  tev::Node* GetFloorLayer() const { return floorLayer; }
  tev::Node* GetBlockLayer() const { return blockLayer; }
  tev::Node* GetEffectLayer() const { return effectLayer; }

 private:
  tev::Sprite* AddFloorTile(int tag);
  tev::Sprite* AddWall(int tag);
  void AddPlayer(int tag, bool controlled);
  void AnimateMove(tev::Node* sprite, BlockKind kind, bool push);
  void AnimateTeleport(tev::Node* sprite);
  void PlayEffect(const char* animation, tev::Vec2 position, float rotation);
  void StartCharacterAnimation(PlayerAnimation animation, const char* firstFrame);

  const Board& board;
  AudioManager* audio;
  const MetaInfo& meta;
  std::function<void()> moveDone;

  // all held by the tree
  tev::Node* boardRoot = nullptr;
  tev::Node* floorLayer = nullptr;
  tev::Node* blockLayer = nullptr;
  tev::Node* effectLayer = nullptr;
  tev::Node* player = nullptr;
  tev::Sprite* character = nullptr;
  std::vector<tev::Sprite*> boxes;  // by the Board's box index
};

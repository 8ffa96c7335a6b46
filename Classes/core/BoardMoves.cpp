// Applying and taking back moves. Every rule checks everything before it changes anything,
// so a refused move or undo leaves the board as it was.
#include <algorithm>

#include "core/Board.h"
#include "core/MoveNotation.h"

namespace {

void BeginChange(BoardChange* change, MoveKind kind, bool undo) {
  if (change == nullptr) return;
  change->kind = kind;
  change->undo = undo;
  change->eventCount = 0;
}

void AddEvent(BoardChange* change, BoardEventType type, int tag, int fromTag = -1,
              int boxIndex = -1) {
  if (change == nullptr) return;
  change->events[change->eventCount++] = {type, tag, fromTag, boxIndex};
}

bool IsStepLetter(char letter) {
  return GetDirection(letter) && !IsItemLetter(letter);
}

bool IsPushLetter(char letter) {
  return letter >= 'A' && letter <= 'Z';
}

char ToPushLetter(char letter) {
  return IsPushLetter(letter) ? letter : letter - 'a' + 'A';
}

char ToWalkLetter(char letter) {
  return IsPushLetter(letter) ? letter - 'A' + 'a' : letter;
}

}  // namespace

bool Board::ApplyMove(std::string_view move, BoardChange* change) {
  if (move.empty() || !hasWorker) return false;
  const std::optional<Cell> direction = GetDirection(move[0]);
  if (!direction) return false;
  if (!IsItemLetter(move[0])) return ApplyStep(move[0], *direction, change);
  const std::optional<Cell> offset = GetItemOffset(move);
  if (!offset) return false;
  const std::string_view itemMove = move.substr(0, kItemMoveLength);
  return move[0] == 't' ? ApplyTeleport(itemMove, *offset, change)
                        : ApplyBomb(itemMove, *offset, change);
}

// The worker always stands on a cell of the map, so next and beyond lie inside the grid's
// margin and are read without a bounds test.
bool Board::ApplyStep(char letter, Cell direction, BoardChange* change) {
  const Cell next = worker + direction;
  const uint8_t nextFlags = cellFlags[Index(next)];
  if ((nextFlags & (kExists | kFloor)) != (kExists | kFloor)) return false;
  if ((nextFlags & kWall) != 0) return false;

  const int box = boxAt[Index(next)];
  if (box < 0) {
    BeginChange(change, MoveKind::kWalk, false);
  } else {
    const Cell beyond = worker + direction * 2;
    const uint8_t beyondFlags = cellFlags[Index(beyond)];
    if ((beyondFlags & (kExists | kFloor)) != (kExists | kFloor)) return false;
    if ((beyondFlags & (kWall | kOtherWorker)) != 0 || boxAt[Index(beyond)] >= 0) return false;
    BeginChange(change, MoveKind::kPush, false);
    MoveBox(box, next, beyond);
    AddEvent(change, BoardEventType::kBoxMoved, GetCellTag(beyond), GetCellTag(next), box);
  }
  const int fromTag = GetCellTag(worker);
  MoveWorker(next);
  AddEvent(change, BoardEventType::kWorkerMoved, GetCellTag(next), fromTag);
  // The case records what happened, not what was asked.
  moveHistory.push_back(box < 0 ? ToWalkLetter(letter) : ToPushLetter(letter));
  return true;
}

// No floor-tile test: the item cursor only offers floor cells.
bool Board::ApplyTeleport(std::string_view move, Cell offset, BoardChange* change) {
  const Cell target = worker + offset;
  if (!CheckAreaOut(target) || HasWall(target) || GetBoxIndex(target) >= 0) return false;
  BeginChange(change, MoveKind::kTeleport, false);
  const int fromTag = GetCellTag(worker);
  MoveWorker(target);
  AddEvent(change, BoardEventType::kWorkerMoved, GetCellTag(target), fromTag);
  moveHistory.append(move);
  return true;
}

// A destroyed wall's cell becomes ordinary floor. A wall beyond the filled region has no tile
// yet: it gets one, and the fill stops there because the cell is a "#" of the map.
bool Board::ApplyBomb(std::string_view move, Cell offset, BoardChange* change) {
  const Cell target = worker + offset;
  if (!CheckAreaOut(target) || !HasWall(target)) return false;
  BeginChange(change, MoveKind::kBomb, false);
  const int tag = GetCellTag(target);
  RemoveWall(target);
  AddEvent(change, BoardEventType::kWallRemoved, tag);
  if (!HasFloor(target)) {
    bombedCells.push_back(tag);
    FillFloor(target);
    AddEvent(change, BoardEventType::kTileAdded, tag);
  }
  moveHistory.append(move);
  return true;
}

bool Board::UndoMove(BoardChange* change) {
  if (moveHistory.empty() || !hasWorker) return false;
  const char last = moveHistory.back();
  if (IsStepLetter(last)) return UndoStep(last, change);
  // Anything else ends a five-character item move.
  if (moveHistory.size() < kItemMoveLength) return false;
  const std::string_view move =
      std::string_view(moveHistory).substr(moveHistory.size() - kItemMoveLength);
  const std::optional<Cell> offset = GetItemOffset(move);
  if (!offset) return false;
  if (move[0] == 't') return UndoTeleport(*offset, change);
  if (move[0] == 'b') return UndoBomb(*offset, change);
  return false;
}

bool Board::UndoStep(char letter, BoardChange* change) {
  const Cell direction = *GetDirection(letter);
  const bool push = IsPushLetter(letter);
  const Cell prev = worker - direction;
  if (!CheckAreaOut(prev) || HasBlock(prev)) return false;
  const Cell boxCell = worker + direction;
  const int box = push ? GetBoxIndex(boxCell) : -1;
  if (push && box < 0) return false;

  BeginChange(change, push ? MoveKind::kPush : MoveKind::kWalk, true);
  if (push) {
    // The box follows the worker back.
    MoveBox(box, boxCell, worker);
    AddEvent(change, BoardEventType::kBoxMoved, GetCellTag(worker), GetCellTag(boxCell), box);
  }
  const int fromTag = GetCellTag(worker);
  MoveWorker(prev);
  AddEvent(change, BoardEventType::kWorkerMoved, GetCellTag(prev), fromTag);
  moveHistory.pop_back();
  return true;
}

bool Board::UndoTeleport(Cell offset, BoardChange* change) {
  const Cell prev = worker - offset;
  if (!CheckAreaOut(prev) || HasWall(prev) || GetBoxIndex(prev) >= 0) return false;
  BeginChange(change, MoveKind::kTeleport, true);
  const int fromTag = GetCellTag(worker);
  MoveWorker(prev);
  AddEvent(change, BoardEventType::kWorkerMoved, GetCellTag(prev), fromTag);
  moveHistory.resize(moveHistory.size() - kItemMoveLength);
  return true;
}

// The worker did not move with the bomb, so the bombed cell is the same offset away.
bool Board::UndoBomb(Cell offset, BoardChange* change) {
  const Cell target = worker + offset;
  if (!CheckAreaOut(target) || HasWall(target)) return false;
  BeginChange(change, MoveKind::kBomb, true);
  const int tag = GetCellTag(target);
  const auto bombed = std::find(bombedCells.begin(), bombedCells.end(), tag);
  if (bombed != bombedCells.end()) {
    bombedCells.erase(bombed);
    if (HasFloor(target)) {
      RemoveTile(target);
      AddEvent(change, BoardEventType::kTileRemoved, tag);
    }
  }
  AddWall(target);
  AddEvent(change, BoardEventType::kWallAdded, tag);
  moveHistory.resize(moveHistory.size() - kItemMoveLength);
  return true;
}

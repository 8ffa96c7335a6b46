// What one applied or undone move changed on the board, in the order the sprites are to be
// refreshed, so the scene can move and animate them without redoing the rules.
#pragma once

#include <array>

enum class MoveKind { kWalk, kPush, kTeleport, kBomb };

enum class BoardEventType {
  kBoxMoved,     // box `boxIndex` went from `fromTag` to `tag`
  kWorkerMoved,  // the worker went from `fromTag` to `tag`
  kWallRemoved,  // the wall on `tag` was destroyed
  kWallAdded,    // a wall was built again on `tag`
  kTileAdded,    // the floor tile of `tag` appeared
  kTileRemoved,  // the floor tile of `tag` went away
};

struct BoardEvent {
  BoardEventType type = BoardEventType::kWorkerMoved;
  int tag = -1;
  int fromTag = -1;
  int boxIndex = -1;
};

struct BoardChange {
  static constexpr int kMaxEvents = 2;

  MoveKind kind = MoveKind::kWalk;
  bool undo = false;
  int eventCount = 0;
  std::array<BoardEvent, kMaxEvents> events{};

  const BoardEvent* begin() const { return events.data(); }
  const BoardEvent* end() const { return events.data() + eventCount; }
};

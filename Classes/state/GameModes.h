// What the player state, the screens and the game scene all name: the play modes, the
// control types and the item kinds.
#pragma once

// The play mode a game scene is made for. The game creates scenes with 0 and 2 only.
enum GameMode : int {
  GAME_MODE_NORMAL = 0,  // a numbered stage
  GAME_MODE_MULTI = 2,   // a timed match
};

// The control types of the options (MainManager::GetControl).
enum ControlType : int {
  CONTROL_PAD_LEFT = 0,
  CONTROL_PAD_RIGHT = 1,
  CONTROL_DRAG = 2,  // dragging on the board, no pad
};

// Item kinds, shared with the player's item counts and the shop.
enum ItemKind : int {
  ITEM_BOMB = 0,
  ITEM_TELEPORT = 1,
  ITEM_HINT = 2,
};
constexpr int kItemKindCount = 3;

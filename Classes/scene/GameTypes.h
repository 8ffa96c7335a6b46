// The small enumerations of the game scene.
#pragma once

#include "state/GameModes.h"

// The scripted actions of GameScene::RunGameAction; the values missing here do nothing.
enum GameAction : int {
  GAME_ACTION_STEP = 1,         // {letter}
  GAME_ACTION_UNDO = 2,         // none
  GAME_ACTION_ITEM_SELECT = 6,  // {item}
  GAME_ACTION_ITEM_USE = 7,     // none
  GAME_ACTION_ITEM_CANCEL = 8,  // none
  GAME_ACTION_END = 10,         // {result: 0 lost, 1 won, 2 drawn}
  GAME_ACTION_RETRY = 11,       // {1: after the leaving delay, 0: at once}
  GAME_ACTION_NEXT = 12,        // none
  GAME_ACTION_HOME = 13,        // none
};

// What a board sprite is, for GameScene::Refresh_Block.
enum BlockKind : int {
  BLOCK_WALL = 0,
  BLOCK_PLAYER = 1,
  BLOCK_BOX = 2,
};

// The character animations of the worker; an animation's action carries its value as tag.
enum PlayerAnimation : int {
  PLAYER_ANIMATION_IDLE = 0,
  PLAYER_ANIMATION_WALK = 1,
  PLAYER_ANIMATION_WORK = 2,
  PLAYER_ANIMATION_AFTER = 3,
};

// The item state machine of a game (`gamePhase`).
enum GamePhase : int {
  GAME_PHASE_PLAY = 0,
  GAME_PHASE_BOMB = 1,      // aiming the bomb
  GAME_PHASE_TELEPORT = 2,  // aiming the teleport
  GAME_PHASE_HINT = 3,      // the hint offered
  GAME_PHASE_AUTOPLAY = 4,  // the hint playing the solution
  GAME_PHASE_SCRUB = 5,     // the hint stepped by hand
  GAME_PHASE_OVER = 6,
};

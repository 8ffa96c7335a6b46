// The move notation shared by map solutions, move histories, hint playback and the move
// count: u d l r walk, U D L R push, and the five-character item moves "t" (teleport) and
// "b" (bomb) followed by dy + 50 and dx + 50 as two-digit numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Cell.h"

// Length of a "t" or "b" move: the letter and four offset digits.
constexpr int kItemMoveLength = 5;

// The direction of a move letter: the ten letters u d l r U D L R t b, with the zero
// vector for "t" and "b", whose moves go by their offset instead. Any other character has
// no direction.
std::optional<Cell> GetDirection(char letter);

// True for "t" and "b", the letters followed by four offset digits.
bool IsItemLetter(char letter);

// Length of the move string minus its decimal digits: every step, push, teleport and bomb
// counts as one move.
int GetMoveCount(std::string_view moves);

// The move that begins at `index`: one character, or five from there for an item letter;
// empty when the index is not inside the string.
std::string GetMoveAction(std::string_view moves, int index);

// The moves of a string one after another, split with GetMoveAction.
std::vector<std::string> SplitMoves(std::string_view moves);

// The (dx, dy) offset of an item move such as "b4950" (dy = -1, dx = 0). Empty when the
// four characters after the letter are not all digits.
std::optional<Cell> GetItemOffset(std::string_view move);

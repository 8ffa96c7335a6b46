// The items on screen: a panel per item over the bottom of the screen (icon, explanation,
// cancel and confirm), its opening animation out of the item's button, the teleport's
// markers and the hint's pointer; and the aim of the bomb and the teleport, `itemCursor`,
// with its highlight on the board. The scene runs the item rules and says which panel shows.
#pragma once

#include <array>
#include <functional>

#include "core/Cell.h"
#include "scene/GameTypes.h"

namespace tev {
class Node;
class Sprite;
}  // namespace tev

class Board;
class BoardView;
class GameHud;

// The item cursor's "no cell".
constexpr Cell kNoCell{-100, -100};

// What a panel's buttons do.
struct ItemPanelButtons {
  std::function<void()> use;
  std::function<void()> cancel;
};

class ItemPanels {
 public:
  ItemPanels(const Board& board, const BoardView& view, const GameHud& hud);

  // The three panels, hidden, in `hudLayer`.
  void Build(tev::Node* hudLayer, const ItemPanelButtons& on);
  // The item cursor highlight, hidden, one cell of `tileSize` in the board's effect layer.
  void SetEff(float tileSize);

  // Shows the panel of `gamePhase` (bomb, teleport or hint aiming; none in another phase).
  void Refresh(int gamePhase);
  // A panel still plays its opening: its buttons take no press yet.
  bool IsAnimating() const;

  // Aims at `cell` in `gamePhase` (Algorithms of the aim); kNoCell clears the aim.
  void Refresh_ItemCursor(Cell cell, int gamePhase);
  // Forgets the aim without drawing it (a new stage).
  void ForgetAim() { itemCursor = kNoCell; }

  Cell GetItemCursor() const { return itemCursor; }
  tev::Node* GetItemPanel(int item) const { return itemPanels[static_cast<size_t>(item)]; }
  tev::Sprite* GetItemCursorSprite() const { return itemCursorSprite; }

 private:
  void RefreshItemPanel(int item);
  void AnimateItemPanelOpening(int item);
  void RefreshTeleportMarkers(tev::Node* panel);
  void EnableConfirm(bool enabled);

  // The phase of the last redraw, for the whole process: a panel plays its opening only when
  // the game comes from free play.
  static int lastRefreshPhase;

  const Board& board;
  const BoardView& view;
  const GameHud& hud;
  Cell itemCursor = kNoCell;
  // all held by the tree
  std::array<tev::Node*, kItemKindCount> itemPanels{};
  tev::Sprite* itemCursorSprite = nullptr;
};

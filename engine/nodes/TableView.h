// A vertically scrolling list of cells. A data source says how many cells there are, how big
// each one is and builds the cell for an index; only the cells in view exist, and cells that
// scroll out wait in a reuse queue for the data source to take again. The list is dragged
// with a finger and glides on after a flick; the content offset is where the container of
// cells sits, between the smallest offset (the end of the list in view) and (0, 0).
// Cells fill from the bottom unless the fill order says top-down.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Node.h"
#include "engine/base/RefPtr.h"

namespace tev {

class Touch;

class TableViewCell : public Node {
 public:
  static TableViewCell* Create();
  const char* GetKind() const override { return "TableViewCell"; }
  ptrdiff_t GetIdx() const { return idx_; }
  void SetIdx(ptrdiff_t idx) { idx_ = idx; }

 protected:
  TableViewCell() = default;

 private:
  ptrdiff_t idx_ = -1;
};

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual Size TableCellSizeForIndex(TableView* table, ptrdiff_t idx) = 0;
  // A cell for `idx`: one from DequeueCell, refilled, or a new one.
  virtual TableViewCell* TableCellAtIndex(TableView* table, ptrdiff_t idx) = 0;
  virtual ptrdiff_t NumberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  // A tap on a cell: a touch that neither scrolled the list nor stopped it moving.
  virtual void TableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void ScrollViewDidScroll(TableView* table) { (void)table; }
  virtual void ScrollViewDidZoom(TableView* table) { (void)table; }
};

class TableView : public Node {
 public:
  enum class Direction { Vertical };
  enum class VerticalFillOrder { TopDown, BottomUp };

  // The data source is not owned and must outlive the table (or be cleared with
  // SetDataSource(nullptr)).
  static TableView* Create(TableViewDataSource* dataSource, Size viewSize);

  const char* GetKind() const override { return "TableView"; }

  void SetDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
  void SetDelegate(TableViewDelegate* delegate) { delegate_ = delegate; }
  void SetDirection(Direction direction) { direction_ = direction; }
  Direction GetDirection() const { return direction_; }
  void SetVerticalFillOrder(VerticalFillOrder order);
  VerticalFillOrder GetVerticalFillOrder() const { return fillOrder_; }
  // Bouncing lets a drag go past the ends and springs back; without it the offset stops there.
  void SetBounceable(bool bounceable) { bounceable_ = bounceable; }
  bool IsBounceable() const { return bounceable_; }
  Size GetViewSize() const { return GetContentSize(); }
  Node* GetContainer() const { return container_; }

  // Rebuilds every cell in view from the data source; the offset is kept where it can be.
  void ReloadData();
  // A cell that scrolled out, now free for the data source to refill; null when none.
  TableViewCell* DequeueCell();
  // The cell shown for `idx`, null when it is not in view.
  TableViewCell* CellAtIndex(ptrdiff_t idx) const;

  // Moves the container, ending any glide; with `animated` it glides there over a short time.
  // Not clamped.
  void SetContentOffset(Vec2 offset, bool animated = false);
  void SetContentOffsetInDuration(Vec2 offset, float duration);
  Vec2 GetContentOffset() const;
  Vec2 MinContainerOffset() const;
  Vec2 MaxContainerOffset() const { return {0, 0}; }
  bool IsDragging() const { return dragging_; }
  // Whether the list holds a touch that is a tap so far: one that began inside the view (not
  // on a clipped part of a cell), neither scrolls the list nor caught it moving. Tap targets
  // in cells ask while handling the end of a touch (they hear it before the list does).
  bool HoldsATap() const { return touching_ && !touchScrolls_; }
  bool IsScrolling() const { return gliding_ || animating_; }

  void Update(float dt) override;

 protected:
  TableView() = default;
  bool InitWithViewSize(TableViewDataSource* dataSource, Size viewSize);

 private:
  bool OnTouchBegan(Touch* touch);
  void OnTouchMoved(Touch* touch);
  void OnTouchEnded(Touch* touch);
  void ApplyOffset(Vec2 offset);
  float ClampY(float y) const;
  void UpdateContentSize();
  void LayOutCells();
  Vec2 CellOrigin(ptrdiff_t idx) const;
  void Recycle(ptrdiff_t idx);

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  Direction direction_ = Direction::Vertical;
  VerticalFillOrder fillOrder_ = VerticalFillOrder::BottomUp;
  bool bounceable_ = true;
  Node* container_ = nullptr;  // inside a clipping child, held by the tree

  std::vector<float> cellBottoms_;  // from the bottom of the stack, by index
  std::vector<float> cellHeights_;
  float contentHeight_ = 0;
  std::map<ptrdiff_t, TableViewCell*> cellsInUse_;  // children of the container
  std::vector<RefPtr<TableViewCell>> freeCells_;

  bool touching_ = false;
  bool dragging_ = false;
  bool touchScrolls_ = false;
  float dragDistance_ = 0;
  float frameDrag_ = 0;  // drag moves since the last frame
  float velocity_ = 0;   // units per frame
  bool gliding_ = false;
  bool animating_ = false;
  Vec2 animateFrom_, animateTo_;
  float animateTime_ = 0, animateDuration_ = 0;
};

}  // namespace tev

/*
 * Scrolls a list by moving one container inside a clipping window, and keeps cells only for the
 * rows in view. UpdateContentSize measures all rows first; clamping, CellOrigin and LayOutCells
 * rely on those heights. Drags, glides and timed moves all go through ApplyOffset, which moves the
 * container, refreshes the cells and then tells the delegate. Touch handlers set the motion flags
 * and Update advances the motion once per call. Cells pass between cellsInUse_ and the freeCells_
 * pool, from which the data source can take them back.
 */
#include "engine/nodes/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/ClippingNode.h"

namespace tev {

namespace {

// A finger must travel this far before a touch becomes a drag (and stops being a tap).
constexpr float kDragThreshold = 8.0f;
// A glide loses this share of its speed each frame and stops below the minimum.
constexpr float kDeceleration = 0.95f;
constexpr float kMinGlideSpeed = 0.5f;
// A flick never starts faster than this (units per frame), however far the finger jumped.
constexpr float kMaxGlideSpeed = 120.0f;
// Past an end while bouncing, the list springs back over this time.
constexpr float kBounceDuration = 0.15f;

}  // namespace

TableViewCell* TableViewCell::Create() {
  return InitAndAutorelease(new TableViewCell());
}

TableView* TableView::Create(TableViewDataSource* dataSource, Size viewSize) {
  auto* table = new TableView();
  if (table->InitWithViewSize(dataSource, viewSize)) {
    table->Autorelease();
    return table;
  }
  table->Release();
  return nullptr;
}

bool TableView::InitWithViewSize(TableViewDataSource* dataSource, Size viewSize) {
  if (!Init()) return false;
  dataSource_ = dataSource;
  SetContentSize(viewSize);
  // Only the view's rectangle shows; cells scroll in and out behind its edges.
  ClippingNode* window = ClippingNode::Create();
  window->SetClippingRegion(Rect({0, 0}, viewSize));
  AddChild(window);
  container_ = Node::Create();
  window->AddChild(container_);

  auto* listener = EventListenerTouchOneByOne::Create();
  listener->SetSwallowTouches(true);
  listener->onTouchBegan = [this](Touch* t, Event*) { return OnTouchBegan(t); };
  listener->onTouchMoved = [this](Touch* t, Event*) { OnTouchMoved(t); };
  listener->onTouchEnded = [this](Touch* t, Event*) { OnTouchEnded(t); };
  listener->onTouchCancelled = [this](Touch* t, Event*) { OnTouchEnded(t); };
  GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, this);
  ScheduleUpdate();
  // This comes last because it needs the data source, the view size and the container.
  ReloadData();
  return true;
}

void TableView::SetVerticalFillOrder(VerticalFillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  ReloadData();
}

void TableView::ReloadData() {
  for (auto& [idx, cell] : cellsInUse_) {
    // The pool takes its reference before the cell leaves its parent, so a cell held only by the
    // tree survives.
    freeCells_.emplace_back(cell);
    cell->RemoveFromParentAndCleanup(true);
  }
  cellsInUse_.clear();
  UpdateContentSize();
  const Vec2 offset = GetContentOffset();
  // The position is set directly, not through ApplyOffset, which would return early on an
  // unchanged offset and leave the table without cells. The delegate is not told.
  container_->SetPosition(offset.x, ClampY(offset.y));
  LayOutCells();
}

// Returns null when the pool is empty, so the data source has to make a new cell. A reused cell
// still has its old index until LayOutCells sets the new one.
TableViewCell* TableView::DequeueCell() {
  if (freeCells_.empty()) return nullptr;
  RefPtr<TableViewCell> cell = std::move(freeCells_.back());
  freeCells_.pop_back();
  // The pool's reference goes with the frame; the data source's caller retains it.
  cell->Retain();
  cell->Autorelease();
  return cell.Get();
}

TableViewCell* TableView::CellAtIndex(ptrdiff_t idx) const {
  const auto found = cellsInUse_.find(idx);
  return found == cellsInUse_.end() ? nullptr : found->second;
}

void TableView::UpdateContentSize() {
  const ptrdiff_t count = dataSource_ != nullptr ? dataSource_->NumberOfCellsInTableView(this) : 0;
  // A negative count is treated as an empty table.
  cellHeights_.assign(size_t(std::max<ptrdiff_t>(count, 0)), 0.0f);
  cellBottoms_.assign(cellHeights_.size(), 0.0f);
  float width = GetViewSize().width;
  float stacked = 0;
  for (size_t i = 0; i < cellHeights_.size(); ++i) {
    const Size size = dataSource_->TableCellSizeForIndex(this, ptrdiff_t(i));
    cellHeights_[i] = std::max(0.0f, size.height);
    // Bottoms are running sums in index order: heights 40, 60 and 50 give 0, 40 and 100, with a
    // total of 150.
    cellBottoms_[i] = stacked;
    stacked += cellHeights_[i];
    width = std::max(width, size.width);
  }
  contentHeight_ = stacked;
  container_->SetContentSize({width, contentHeight_});
}

Vec2 TableView::CellOrigin(ptrdiff_t idx) const {
  const float bottom = cellBottoms_[size_t(idx)];
  if (fillOrder_ == VerticalFillOrder::BottomUp) return {0, bottom};
  // Top-down order mirrors the stack: with heights 40, 60 and 50, row 0 sits at 150 - 0 - 40 = 110
  // and row 2 at 150 - 100 - 50 = 0.
  return {0, contentHeight_ - bottom - cellHeights_[size_t(idx)]};
}

Vec2 TableView::GetContentOffset() const {
  return container_->GetPosition();
}

// The offset that lines up the content's top with the view's top: 150 of content in a view of 100
// gives -50, and 60 of content gives +40.
Vec2 TableView::MinContainerOffset() const {
  return {GetViewSize().width - container_->GetContentSize().width,
          GetViewSize().height - contentHeight_};
}

float TableView::ClampY(float y) const {
  // The lower limit is applied last, so it wins if the limits cross, as they can when the content
  // is shorter than the view.
  return std::max(MinContainerOffset().y, std::min(MaxContainerOffset().y, y));
}

// The offset is not clamped here; callers that must stay within the ends pass it through ClampY
// first.
void TableView::SetContentOffset(Vec2 offset, bool animated) {
  if (animated) {
    SetContentOffsetInDuration(offset, kBounceDuration);
  } else {
    // An offset set outright ends whatever glide was moving the list.
    animating_ = false;
    gliding_ = false;
    ApplyOffset(offset);
  }
}

void TableView::SetContentOffsetInDuration(Vec2 offset, float duration) {
  // A glide left on would resume once the timed move is over.
  gliding_ = false;
  // A duration of zero must not reach Update, which divides by it.
  if (duration <= 0) {
    SetContentOffset(offset, false);
    return;
  }
  animating_ = true;
  animateFrom_ = GetContentOffset();
  animateTo_ = offset;
  animateTime_ = 0;
  animateDuration_ = duration;
}

void TableView::ApplyOffset(Vec2 offset) {
  if (offset == container_->GetPosition()) return;
  container_->SetPosition(offset);
  // Cells are refreshed before the delegate hears of the scroll, so it finds the right ones in
  // place.
  LayOutCells();
  if (delegate_ != nullptr) delegate_->ScrollViewDidScroll(this);
}

void TableView::Recycle(ptrdiff_t idx) {
  TableViewCell* cell = cellsInUse_[idx];
  freeCells_.emplace_back(cell);
  cell->RemoveFromParentAndCleanup(true);
  cellsInUse_.erase(idx);
}

void TableView::LayOutCells() {
  if (dataSource_ == nullptr || cellHeights_.empty()) return;
  // The band of the container in view, in container space.
  const float low = -container_->GetPosition().y;
  // With the container at -50 and a view 100 high, the band is 50 to 150.
  const float high = low + GetViewSize().height;
  const auto inView = [&](ptrdiff_t idx) {
    const float y = CellOrigin(idx).y;
    // Strict comparisons leave out a cell that only touches an edge of the band.
    return y + cellHeights_[size_t(idx)] > low && y < high;
  };
  for (auto it = cellsInUse_.begin(); it != cellsInUse_.end();) {
    // The iterator steps on before Recycle erases the entry it pointed to.
    const ptrdiff_t idx = (it++)->first;
    if (!inView(idx)) Recycle(idx);
  }
  // Filling comes after recycling so that cells just scrolled out can be reused in the same pass.
  for (ptrdiff_t idx = 0; idx < ptrdiff_t(cellHeights_.size()); ++idx) {
    if (!inView(idx) || cellsInUse_.count(idx) != 0) continue;
    TableViewCell* cell = dataSource_->TableCellAtIndex(this, idx);
    // A null cell leaves a gap, and the row is asked for again at the next layout while it is in
    // view.
    if (cell == nullptr) continue;
    cell->SetIdx(idx);
    cell->SetAnchorPoint({0, 0});
    cell->SetPosition(CellOrigin(idx));
    if (cell->GetParent() != container_) {
      // A cell that sits under another parent is detached without cleanup, because it goes
      // straight into the container.
      if (cell->GetParent() != nullptr) cell->RemoveFromParentAndCleanup(false);
      container_->AddChild(cell);
    }
    cellsInUse_[idx] = cell;
  }
}

bool TableView::OnTouchBegan(Touch* touch) {
  if (touching_) return false;
  const Vec2 local = ConvertToNodeSpace(touch->GetLocation());
  if (!Rect({0, 0}, GetViewSize()).ContainsPoint(local)) return false;
  touching_ = true;
  dragging_ = false;
  // A finger that lands on a moving list only stops it.
  touchScrolls_ = gliding_ || animating_;
  dragDistance_ = 0;
  velocity_ = 0;
  frameDrag_ = 0;
  gliding_ = false;
  animating_ = false;
  return true;
}

void TableView::OnTouchMoved(Touch* touch) {
  if (!touching_) return;
  // Node-space distance, so a scaled list scrolls under the finger.
  const float dy = ConvertToNodeSpace(touch->GetLocation()).y -
                   ConvertToNodeSpace(touch->GetPreviousLocation()).y;
  // Distances add up without sign, so moving back and forth also counts. After moves of 5 and 4
  // the drag starts, and only the 4 scrolls the list.
  dragDistance_ += std::fabs(dy);
  if (!dragging_ && dragDistance_ < kDragThreshold) return;
  dragging_ = true;
  touchScrolls_ = true;
  // Several moves can arrive between two updates; their sum becomes the speed for that frame.
  frameDrag_ += dy;
  float y = GetContentOffset().y + dy;
  if (!bounceable_) {
    y = ClampY(y);
  } else if (y != ClampY(y)) {
    // With an end at 0, an offset of -2 and a move of 10, the target 8 is past the end, so the
    // list goes to -2 + 5 = 3.
    y = GetContentOffset().y + dy * 0.5f;  // past an end the list follows at half speed
  }
  ApplyOffset({GetContentOffset().x, y});
}

void TableView::OnTouchEnded(Touch* touch) {
  if (!touching_) return;
  touching_ = false;
  const bool scrolled = touchScrolls_;
  touchScrolls_ = false;
  if (dragging_) {
    dragging_ = false;
    // The speed of the last frame the finger moved in; one that rested a frame first glides
    // no more.
    if (frameDrag_ != 0) velocity_ = frameDrag_;
    velocity_ = std::clamp(velocity_, -kMaxGlideSpeed, kMaxGlideSpeed);
    gliding_ = std::fabs(velocity_) >= kMinGlideSpeed;
    // Too slow to glide, the list may still rest past an end, so it is sent back. A gliding list
    // is brought back by Update instead.
    if (!gliding_ && bounceable_) {
      SetContentOffset({GetContentOffset().x, ClampY(GetContentOffset().y)}, true);
    }
    return;
  }
  // Touches that scrolled or stopped the list are not taps.
  if (scrolled || delegate_ == nullptr) return;
  const Vec2 inContainer = container_->ConvertToNodeSpace(touch->GetLocation());
  for (auto& [idx, cell] : cellsInUse_) {
    const float bottom = cell->GetPositionY();
    // The upper edge is excluded, so a point on the border of two cells belongs to one of them
    // only.
    if (inContainer.y >= bottom && inContainer.y < bottom + cellHeights_[size_t(idx)]) {
      // The delegate may reload the table, so the cell is kept alive, and the loop ends without
      // touching the map again.
      RefPtr<TableViewCell> keep(cell);
      delegate_->TableCellTouched(this, cell);
      return;
    }
  }
}

void TableView::Update(float dt) {
  if (dragging_) {
    // A finger that rests for a whole frame stores 0 here, which is why lifting it then starts no
    // glide.
    velocity_ = frameDrag_;  // how far the finger moved the list this frame
    frameDrag_ = 0;
    return;
  }
  if (animating_) {
    animateTime_ += dt;
    // Progress is linear and capped at 1, so a long frame lands on the target and not beyond it.
    const float t = std::min(1.0f, animateTime_ / animateDuration_);
    ApplyOffset(animateFrom_ + (animateTo_ - animateFrom_) * t);
    if (t >= 1.0f) animating_ = false;
    return;
  }
  if (!gliding_) return;
  const float y = GetContentOffset().y + velocity_;
  // Speed is in units per update, and dt plays no part. From the top speed of 120 a free glide
  // lasts 107 updates and covers just under 2400 units.
  velocity_ *= kDeceleration;
  const float clamped = ClampY(y);
  if (clamped != y) {
    gliding_ = false;
    if (bounceable_) {
      // The overshoot is applied first because the spring-back starts from the current offset.
      ApplyOffset({GetContentOffset().x, y});
      SetContentOffset({GetContentOffset().x, clamped}, true);
    } else {
      ApplyOffset({GetContentOffset().x, clamped});
    }
    return;
  }
  ApplyOffset({GetContentOffset().x, y});
  if (std::fabs(velocity_) < kMinGlideSpeed) gliding_ = false;
}

}  // namespace tev

#include "Deadlock.h"

#include <vector>

namespace levelgen {

namespace {

class FreezeCheck {
 public:
  FreezeCheck(const Maze& maze, const BoxSet& boxes) : maze_(maze), boxes_(boxes) {}

  // Frozen boxes found on the way are listed in group_; a branch that fails takes its own back,
  // so the list only ever holds boxes whose freezing the answer relies on.
  bool Frozen(int cell) {
    size_t mark = group_.size();
    asWall_.Add(cell);
    bool frozen = Blocked(cell, 2) && Blocked(cell, 0);
    asWall_.Remove(cell);
    if (frozen)
      group_.push_back(cell);
    else
      group_.resize(mark);
    return frozen;
  }

  bool GroupHasBoxOffGoal() const {
    for (int c : group_)
      if (!maze_.Goals().Has(c)) return true;
    return false;
  }

 private:
  // Blocked along the axis of direction dir (0 = vertical, 2 = horizontal).
  bool Blocked(int cell, int dir) {
    int a = maze_.Next(cell, dir), b = maze_.Next(cell, dir + 1);
    if (a < 0 || b < 0 || asWall_.Has(a) || asWall_.Has(b)) return true;
    if (maze_.IsDead(a) && maze_.IsDead(b)) return true;
    if (boxes_.Has(a) && Frozen(a)) return true;
    if (boxes_.Has(b) && Frozen(b)) return true;
    return false;
  }

  const Maze& maze_;
  const BoxSet& boxes_;
  BoxSet asWall_;
  std::vector<int> group_;
};

}  // namespace

bool IsFreezeDeadlock(const Maze& maze, const BoxSet& boxes, int cell) {
  FreezeCheck check(maze, boxes);
  return check.Frozen(cell) && check.GroupHasBoxOffGoal();
}

}  // namespace levelgen

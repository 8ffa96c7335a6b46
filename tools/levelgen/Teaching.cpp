#include "Teaching.h"

#include "StagePlan.h"

namespace levelgen {

namespace {

const std::vector<std::vector<std::string>> kTeaching = {
    // A push moves the box one cell; bring it onto the goal.
    {"#######", "#@ $ .#", "#######"},
    // To push the other way, walk around the box first.
    {"#####", "#@  #", "# $ #", "#  .#", "#####"},
    // A box against a wall only slides along it.
    {"########", "#.  $  #", "#   @  #", "########"},
    // A corridor takes the box straight through.
    {"#####", "#   ######", "# $     .#", "#@  ######", "#####"},
    // Two boxes, two goals.
    {"#######", "#@ $ .#", "#  $ .#", "#######"},
    // Two boxes in a row cannot be pushed together.
    {"########", "#      #", "#@$$ ..#", "#      #", "#      #", "########"},
    // A box may start on a goal, and may have to leave it to let the worker through.
    {"#######", "#@*   #", "##  $.#", "#######"},
    // The worker can stand on a goal too.
    {"######", "#+ $ #", "#    #", "######"},
    // Boxes cannot be pulled: push them in the right order.
    {"#######", "#.    #", "#  $  #", "# $## #", "#@  . #", "#######"},
    // Everything at once.
    {" ######", " #    #", "##$## #", "#  .  #", "# $ . #", "#@    #", "#######"},
};

static_assert(kTeachingStages == 10, "one drawing per teaching stage");

}  // namespace

const std::vector<std::string>& TeachingRows(int n) {
  return kTeaching.at(n - 1);
}

}  // namespace levelgen

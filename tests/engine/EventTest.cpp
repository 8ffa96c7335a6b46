/*
 * Feeds touches and keys into the director's dispatcher and checks which listeners hear them, in
 * what order and for how long. Listeners are tied to nodes, so the scene tree decides both the
 * order, topmost drawn first, and whether a listener is heard at all. A touch starts with Began,
 * and a listener's answer to it settles whether that listener follows the touch to its end or
 * cancellation. The last cases change the tree, the listeners or the touch itself from inside a
 * handler, while the dispatcher is still in the middle of its walk.
 */
#include "engine/events/EventDispatcher.h"

#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace tev {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EventTest : public EngineTest {
 protected:
  EventDispatcher* events() { return director_->GetEventDispatcher(); }

  Node* AddNode(Node* parent, int z, const std::string& name) {
    Node* node = Node::Create();
    node->SetName(name);
    parent->AddChild(node, z);
    return node;
  }

  // A listener on `node` that writes "<name> <phase>" lines and takes touches as told.
  EventListenerTouchOneByOne* Listen(Node* node, bool take, bool swallow) {
    auto* listener = EventListenerTouchOneByOne::Create();
    listener->SetSwallowTouches(swallow);
    // Copied into the handlers, so that their log lines need nothing from the node later on.
    const std::string name = node->GetName();
    // The answer decides what follows: a listener that returns false logs its "began" line and
    // nothing more for that touch.
    listener->onTouchBegan = [this, name, take](Touch*, Event*) {
      log_.push_back(name + " began");
      return take;
    };
    listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + " moved"); };
    listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
    listener->onTouchCancelled = [this, name](Touch*, Event*) {
      log_.push_back(name + " cancelled");
    };
    events()->AddEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }

  std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

  std::vector<std::string> log_;
};

TEST_F(EventTest, TouchesReachTheTopmostDrawnListenerFirst) {
  Node* back = AddNode(scene_, 0, "back");
  Node* front = AddNode(scene_, 1, "front");
  Node* under = AddNode(front, -1, "under");  // drawn before its parent
  Node* over = AddNode(front, 0, "over");
  Listen(back, false, false);
  Listen(under, false, false);
  Listen(front, false, false);
  Listen(over, false, false);
  events()->Tap(Vec2(10, 10));
  // Drawing goes back, under, front, over: siblings by rising z, and a child with a negative z
  // before its own parent. Touches walk that list from its end. No listener takes the touch, so it
  // travels all the way down.
  EXPECT_THAT(TakeLog(), ElementsAre("over began", "front began", "under began", "back began"));
}

TEST_F(EventTest, ASwallowingTakerKeepsTheTouchFromListenersBelow) {
  Node* board = AddNode(scene_, 0, "board");
  Node* pad = AddNode(scene_, 1, "pad");
  Listen(board, true, false);
  auto* padListener = Listen(pad, true, true);
  events()->DispatchTouch(TouchPhase::Began, 1, Vec2(5, 5));
  events()->DispatchTouch(TouchPhase::Moved, 1, Vec2(6, 5));
  events()->DispatchTouch(TouchPhase::Ended, 1, Vec2(7, 5));
  // The board would have taken the touch too, but it is not even asked: the pad took and swallowed
  // it at Began, and that holds for the later phases as well.
  EXPECT_THAT(TakeLog(), ElementsAre("pad began", "pad moved", "pad ended"));

  padListener->SetSwallowTouches(false);  // both take it and both follow it
  events()->Tap(Vec2(5, 5));
  // A tap is a Began and an Ended with no Moved between them, and the board now gets its turn in
  // both.
  EXPECT_THAT(TakeLog(), ElementsAre("pad began", "board began", "pad ended", "board ended"));
}

TEST_F(EventTest, OnlyTheListenersThatTookATouchFollowIt) {
  Node* a = AddNode(scene_, 1, "a");
  Node* b = AddNode(scene_, 0, "b");
  Listen(a, false, false);
  Listen(b, true, false);
  events()->DispatchTouch(TouchPhase::Began, 3, Vec2());
  events()->DispatchTouch(TouchPhase::Moved, 3, Vec2(1, 1));
  events()->DispatchTouch(TouchPhase::Cancelled, 3, Vec2(1, 1));
  events()->DispatchTouch(TouchPhase::Ended, 3, Vec2(1, 1));  // already over: ignored
  // Listener a is asked once and then left out, because it answered false. Cancelled closes the
  // touch, so the Ended after it finds no touch with id 3 to deliver.
  EXPECT_THAT(TakeLog(), ElementsAre("a began", "b began", "b moved", "b cancelled"));
}

TEST_F(EventTest, TouchLocationsFollowTheFinger) {
  Node* node = AddNode(scene_, 0, "node");
  std::vector<Vec2> seen;
  auto* listener = EventListenerTouchOneByOne::Create();
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  listener->onTouchEnded = [&](Touch* touch, Event* event) {
    EXPECT_EQ(event->GetCurrentTarget(), node);
    // At the end the previous location is that of the last move, x 20, and not the start, x 10.
    // The values are copied out because the touch is handed over just for the call.
    seen = {touch->GetStartLocation(), touch->GetPreviousLocation(), touch->GetLocation()};
  };
  events()->AddEventListenerWithSceneGraphPriority(listener, node);
  events()->DispatchTouch(TouchPhase::Began, 0, Vec2(10, 10));
  events()->DispatchTouch(TouchPhase::Moved, 0, Vec2(20, 10));
  events()->DispatchTouch(TouchPhase::Ended, 0, Vec2(41, 10));
  EXPECT_THAT(seen, ElementsAre(Vec2(10, 10), Vec2(20, 10), Vec2(41, 10)));
}

TEST_F(EventTest, PausingASubtreeSilencesItUntilResumed) {
  Node* layer = AddNode(scene_, 0, "layer");
  Node* pad = AddNode(layer, 0, "pad");
  Node* popup = AddNode(scene_, 1, "popup");
  Listen(layer, false, false);
  Listen(pad, false, false);
  Listen(popup, false, false);
  events()->PauseEventListenersForTarget(layer, true);
  events()->Tap(Vec2());
  EXPECT_THAT(TakeLog(), ElementsAre("popup began"));
  // Pausing is kept for each node by itself: the pad stays silent although its parent is heard
  // again.
  events()->ResumeEventListenersForTarget(layer, false);  // only the layer itself
  events()->Tap(Vec2());
  EXPECT_THAT(TakeLog(), ElementsAre("popup began", "layer began"));
  events()->ResumeEventListenersForTarget(layer, true);
  events()->Tap(Vec2());
  // The pad comes before the layer, as a child with z 0 is drawn over its parent.
  EXPECT_THAT(TakeLog(), ElementsAre("popup began", "pad began", "layer began"));
}

TEST_F(EventTest, AHeldTouchOfAListenerPausedMeanwhileEndsAsCancelled) {
  Node* pad = AddNode(scene_, 0, "pad");
  Listen(pad, true, true);
  events()->DispatchTouch(TouchPhase::Began, 0, Vec2());
  events()->PauseEventListenersForTarget(scene_, true);  // a popup opens
  events()->DispatchTouch(TouchPhase::Moved, 0, Vec2(3, 0));
  events()->DispatchTouch(TouchPhase::Ended, 0, Vec2(3, 0));
  // A single "cancelled" takes the place of both later phases: the pad hears neither the move nor
  // the end, yet a touch it took is still closed for it.
  EXPECT_THAT(TakeLog(), ElementsAre("pad began", "pad cancelled"));
}

TEST_F(EventTest, InvisibleDetachedOrDisabledListenersHearNothing) {
  Node* hidden = AddNode(scene_, 0, "hidden");
  Node* parent = AddNode(scene_, 0, "parent");
  Node* child = AddNode(parent, 0, "child");
  Node* disabled = AddNode(scene_, 0, "disabled");
  // Never given a parent, so it is in no running scene and its listener has no place in the
  // drawing order.
  Node* loose = Node::Create();
  loose->SetName("loose");
  Listen(hidden, false, false);
  Listen(child, false, false);
  Listen(disabled, false, false)->SetEnabled(false);
  Listen(loose, false, false);
  hidden->SetVisible(false);
  // The child itself stays visible; hiding its parent is enough to silence it.
  parent->SetVisible(false);
  events()->Tap(Vec2());
  EXPECT_THAT(TakeLog(), IsEmpty());
  parent->SetVisible(true);
  events()->Tap(Vec2());
  EXPECT_THAT(TakeLog(), ElementsAre("child began"));
}

TEST_F(EventTest, KeysGoToEveryKeyboardListenerTopmostFirst) {
  Node* scene = AddNode(scene_, 0, "scene");
  Node* popup = AddNode(scene_, 1, "popup");
  std::vector<std::string> keys;
  for (Node* node : {scene, popup}) {
    auto* listener = EventListenerKeyboard::Create();
    const std::string name = node->GetName();
    // Key handlers return nothing, so there is no taking or swallowing: the popup cannot keep a
    // key from the scene below it, short of pausing that listener.
    listener->onKeyReleased = [&keys, name](KeyCode key, Event*) {
      keys.push_back(name + " " + KeyName(key));
    };
    events()->AddEventListenerWithSceneGraphPriority(listener, node);
  }
  events()->DispatchKey(KeyCode::Back, true);  // nobody listens to presses
  events()->DispatchKey(KeyCode::Back, false);
  EXPECT_THAT(keys, ElementsAre("popup Back", "scene Back"));
  events()->PauseEventListenersForTarget(scene, true);
  // A press followed by a release; the release is the half these listeners write down.
  events()->PressKey(KeyCode::Up);
  EXPECT_THAT(keys, ElementsAre("popup Back", "scene Back", "popup Up"));
  EXPECT_EQ(KeyFromName("Q"), KeyCode::Q);
  EXPECT_EQ(KeyFromName("Escape"), KeyCode::None);
}

TEST_F(EventTest, APopupRemovingItselfInItsHandlerIsNotDestroyedUnderIt) {
  int destroyed = 0;
  ProbeNode* popup = ProbeNode::Create(&destroyed);
  popup->SetName("popup");
  scene_->AddChild(popup, 1);
  Node* below = AddNode(scene_, 0, "below");
  Listen(below, false, false);
  auto* listener = EventListenerTouchOneByOne::Create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    // Takes the node out of the tree while its own handler is still running, so both the node and
    // this handler have to last until the call returns.
    popup->RemoveFromParent();
    EXPECT_EQ(destroyed, 0);
    return false;
  };
  events()->AddEventListenerWithSceneGraphPriority(listener, popup);
  events()->Tap(Vec2());
  EXPECT_THAT(TakeLog(), ElementsAre("below began"));  // the walk goes on below
  EXPECT_EQ(destroyed, 0);
  StepFrames(1);
  EXPECT_EQ(destroyed, 1);
  // The popup's listener went with it, which leaves the one on the node below.
  EXPECT_EQ(events()->GetListenerCount(), 1u);
}

TEST_F(EventTest, AListenerRemovedByAnEarlierHandlerIsNotCalled) {
  Node* top = AddNode(scene_, 1, "top");
  Node* below = AddNode(scene_, 0, "below");
  auto* belowListener = Listen(below, false, false);
  auto* listener = EventListenerTouchOneByOne::Create();
  listener->onTouchBegan = [&](Touch*, Event*) {
    // The walk has yet to reach this listener, so the dispatcher must notice the removal before it
    // gets there. The handler on top logs nothing itself, which is why an empty log proves that
    // the lower one was skipped.
    events()->RemoveEventListener(belowListener);
    return false;
  };
  events()->AddEventListenerWithSceneGraphPriority(listener, top);
  events()->Tap(Vec2());
  EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(EventTest, AFingerThatGoesDownAgainCancelsItsOldTouch) {
  Node* node = AddNode(scene_, 0, "node");
  Listen(node, true, false);
  events()->DispatchTouch(TouchPhase::Began, 0, Vec2());
  events()->DispatchTouch(TouchPhase::Began, 0, Vec2());
  // The second Began has the same id and no end before it. The listener that took the first touch
  // is told of its cancellation before the new one starts, so each touch it took is closed before
  // another opens.
  EXPECT_THAT(TakeLog(), ElementsAre("node began", "node cancelled", "node began"));
}

TEST_F(EventTest, AHandlerMayFeedItsOwnFingerInAgain) {
  Node* node = AddNode(scene_, 0, "node");
  auto* listener = EventListenerTouchOneByOne::Create();
  std::vector<float> seen;
  int began = 0;
  listener->onTouchBegan = [&](Touch* touch, Event*) {
    // The nested Began runs to its end first and notes 9. The outer handler, called for x 1, then
    // goes on and also reads 9. The counter stops the nesting after one level.
    if (++began == 1) events()->DispatchTouch(TouchPhase::Began, 0, Vec2(9, 9));
    seen.push_back(touch->GetLocation().x);
    return true;
  };
  listener->onTouchMoved = [&](Touch* touch, Event*) {
    // Ends the finger while its move is being handled. The touch has to outlive that, since the
    // next line still reads it and finds 7 rather than the move's 5.
    events()->DispatchTouch(TouchPhase::Ended, 0, Vec2(7, 7));
    seen.push_back(touch->GetLocation().x);
  };
  events()->AddEventListenerWithSceneGraphPriority(listener, node);
  events()->DispatchTouch(TouchPhase::Began, 0, Vec2(1, 1));
  events()->DispatchTouch(TouchPhase::Moved, 0, Vec2(5, 5));
  // Each handler still reads the touch it was given, which the nested event moved on.
  EXPECT_THAT(seen, ElementsAre(9, 9, 7));
}

}  // namespace
}  // namespace tev

/*
 * Covers the node tree from the inside out: child order and look-up, transforms, inherited opacity
 * and colour, and what happens to schedules, actions and listeners when a node enters or leaves
 * the running scene. Nodes are created with no owner but the autorelease pool, which lets go of
 * them at the end of a frame. Cases that step no frame can therefore use their raw pointers
 * freely, while those that do step need a parent or a Retain to keep a node. Misuse is expected to
 * leave the tree as it was and to write one log line per refusal.
 */
#include "engine/base/Node.h"

#include <gmock/gmock.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/actions/IntervalActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Log.h"

namespace tev {
namespace {

using ::testing::ElementsAre;

// Gives the tags in the order in which the children are stored, which lets a case state an order
// as plain numbers.
std::vector<int> Tags(const Node* node) {
  std::vector<int> tags;
  for (const Node* child : node->GetChildren()) tags.push_back(child->GetTag());
  return tags;
}

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public EngineTest {};

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrival) {
  Node* parent = Node::Create();
  parent->AddChild(Node::Create(), 5, 1);
  parent->AddChild(Node::Create(), -1, 2);
  parent->AddChild(Node::Create(), 5, 3);
  parent->AddChild(Node::Create(), 0, 4);
  // By z this is -1, 0, 5, 5; the two with z 5 keep the order in which they were added.
  EXPECT_THAT(Tags(parent), ElementsAre(2, 4, 1, 3));

  parent->ReorderChild(parent->GetChildByTag(1), 5);  // same z again: now the last of its z
  EXPECT_THAT(Tags(parent), ElementsAre(2, 4, 3, 1));
  parent->GetChildByTag(2)->SetLocalZOrder(10);
  EXPECT_THAT(Tags(parent), ElementsAre(4, 3, 1, 2));
}

TEST_F(NodeTest, LookUpByTagAndNameAndRemoval) {
  Node* parent = Node::Create();
  Node* named = Node::Create();
  parent->AddChild(named, 0, std::string("panel"));
  parent->AddChild(Node::Create(), 1, 7);
  EXPECT_EQ(parent->GetChildByName("panel"), named);
  EXPECT_EQ(named->GetParent(), parent);
  EXPECT_EQ(parent->GetChildByTag(99), nullptr);
  parent->RemoveChildByTag(7);
  parent->RemoveChildByName("panel");
  EXPECT_EQ(parent->GetChildrenCount(), 0u);
  // The parent has let go of the node, but the autorelease pool still holds it, as no frame has
  // ended since it was created.
  EXPECT_EQ(named->GetParent(), nullptr);

  // User data travels with the node, untouched by moves between parents.
  int owned = 5;
  named->SetUserData(&owned);
  Node::Create()->AddChild(named);
  EXPECT_EQ(named->GetUserData(), &owned);
}

TEST_F(NodeTest, TransformsFollowAnchorScaleAndClockwiseRotation) {
  struct Case {
    const char* name;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation;
    Vec2 local;     // a point of the node
    Vec2 expected;  // where it lands in the parent
  };
  // Each node is 40 by 20 at (100, 200), so its centre is (20, 10). A centre anchor puts the
  // corner at (100 - 20, 200 - 10) = (80, 190). Scaled by 2 and 3, the far corner lies (40, 30)
  // from the anchor: (140, 230). A quarter turn takes the point 10 above the anchor to 10 right of
  // it: (110, 200). With the anchor ignored, the centre sits at (120, 210), and half a turn takes
  // the corner from (100, 200) to (140, 220).
  const Case cases[] = {
      {"bottom-left anchor", {0, 0}, false, 1, 1, 0, {0, 0}, {100, 200}},
      {"centre anchor", {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {80, 190}},
      {"ignored anchor", {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {100, 200}},
      {"scale about the anchor", {0.5f, 0.5f}, false, 2, 3, 0, {40, 20}, {140, 230}},
      {"90 clockwise turns up into right", {0.5f, 0.5f}, false, 1, 1, 90, {20, 20}, {110, 200}},
      {"ignored anchor still turns about it", {0.5f, 0.5f}, true, 1, 1, 180, {0, 0}, {140, 220}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = Node::Create();
    node->SetContentSize(Size(40, 20));
    node->SetAnchorPoint(c.anchor);
    node->SetIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->SetScale(c.scaleX, c.scaleY);
    node->SetRotation(c.rotation);
    node->SetPosition(100, 200);
    ExpectNear(node->GetNodeToParentTransform().Apply(c.local), c.expected);
  }
}

TEST_F(NodeTest, WorldAndNodeSpaceAreInverse) {
  Node* outer = Node::Create();
  outer->SetPosition(360, 640);
  outer->SetScale(0.5f);
  Node* inner = Node::Create();
  inner->SetContentSize(Size(100, 100));
  inner->SetAnchorPoint(Vec2(0.5f, 0.5f));
  inner->SetPosition(100, 0);
  inner->SetRotation(30);
  outer->AddChild(inner);
  scene_->AddChild(outer);

  // The inner node's anchor lies 100 to the right in the outer one, which halves it: 360 + 50 =
  // 410. Its own size and rotation do not matter, because AR measures from the anchor.
  ExpectNear(inner->ConvertToWorldSpaceAR(Vec2()), Vec2(410, 640));
  const Vec2 world(400, 700);
  ExpectNear(inner->ConvertToWorldSpace(inner->ConvertToNodeSpace(world)), world);
  ExpectNear(inner->ConvertToNodeSpaceAR(Vec2(410, 640)), Vec2());
}

TEST_F(NodeTest, BoundingBoxCoversTheTurnedContent) {
  Node* node = Node::Create();
  node->SetContentSize(Size(40, 20));
  node->SetAnchorPoint(Vec2(0.5f, 0.5f));
  node->SetPosition(100, 100);
  EXPECT_EQ(node->GetBoundingBox(), Rect(80, 90, 40, 20));
  node->SetRotation(90);
  const Rect box = node->GetBoundingBox();
  // The quarter turn swaps the sides about the anchor at (100, 100): 20 wide from x 90, and 40
  // high from y 80.
  EXPECT_NEAR(box.MinX(), 90, 1e-3);
  EXPECT_NEAR(box.MinY(), 80, 1e-3);
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 40, 1e-3);
}

TEST_F(NodeTest, OpacityCascadesByDefaultColourOnlyWhenAsked) {
  Node* parent = Node::Create();
  Node* child = Node::Create();
  Node* grandchild = Node::Create();
  parent->AddChild(child);
  child->AddChild(grandchild);
  parent->SetOpacity(128);
  child->SetOpacity(128);
  // 128 * 128 / 255 is 64.25, stored as 64. The grandchild's own opacity is still full.
  EXPECT_EQ(grandchild->GetDisplayedOpacity(), 64);
  // The switch governs what a node passes down, so the child stays dimmed itself while the
  // grandchild is back at its own 255.
  child->SetCascadeOpacityEnabled(false);
  EXPECT_EQ(grandchild->GetDisplayedOpacity(), 255);

  parent->SetColor(Color3B(166, 166, 166));
  EXPECT_EQ(child->GetDisplayedColor(), Color3B::White());
  parent->SetCascadeColorEnabled(true);
  EXPECT_EQ(child->GetDisplayedColor(), Color3B(166, 166, 166));
}

TEST_F(NodeTest, RunningFollowsTheSceneAndHoldsActionsAndSchedulesOutside) {
  Node* node = Node::Create();
  node->Retain();  // kept by the test while it is outside the scene
  int ticks = 0;
  node->Schedule([&](float) { ++ticks; }, 0, "tick");
  StepFrames(3);
  EXPECT_FALSE(node->IsRunning());
  // The schedule was accepted while the node was outside the scene, but it waits there without
  // running.
  EXPECT_EQ(ticks, 0);

  scene_->AddChild(node);
  EXPECT_TRUE(node->IsRunning());
  StepFrames(2);
  EXPECT_EQ(ticks, 2);

  node->RemoveFromParentAndCleanup(false);  // leaves, schedule kept but held
  StepFrames(2);
  EXPECT_EQ(ticks, 2);
  scene_->AddChild(node);
  StepFrames(1);
  // 2 + 1: the two frames spent outside are not made up for.
  EXPECT_EQ(ticks, 3);
  node->Release();
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsSchedulesAndListenersOfTheSubtree) {
  Node* parent = Node::Create();
  Node* child = Node::Create();
  parent->AddChild(child);
  scene_->AddChild(parent);
  child->Schedule([](float) {}, 1, "later");
  child->RunAction(DelayTime::Create(1));
  auto* listener = EventListenerTouchOneByOne::Create();
  director_->GetEventDispatcher()->AddEventListenerWithSceneGraphPriority(listener, child);
  parent->Retain();
  // The plain form cleans up as well, and reaches the child even though the child stays attached
  // to its parent.
  parent->RemoveFromParent();
  EXPECT_FALSE(child->IsScheduled("later"));
  EXPECT_EQ(child->GetNumberOfRunningActions(), 0);
  EXPECT_TRUE(director_->GetEventDispatcher()->GetListenersForTarget(child).empty());
  // The listener object is still there, but no longer points to a node that may be destroyed
  // before it.
  EXPECT_EQ(listener->GetNode(), nullptr);
  parent->Release();
}

TEST_F(NodeTest, MisuseIsRefusedWithALogLineAndChangesNothing) {
  LogCapture log;
  Node* parent = Node::Create();
  Node* other = Node::Create();
  Node* child = Node::Create();
  parent->AddChild(child);
  other->AddChild(child);  // a second parent
  parent->AddChild(parent);
  parent->AddChild(nullptr);
  EXPECT_EQ(child->GetParent(), parent);
  EXPECT_EQ(parent->GetChildrenCount(), 1u);
  EXPECT_EQ(other->GetChildrenCount(), 0u);

  Action* move = MoveBy::Create(1, Vec2(10, 0));
  child->RunAction(move);
  other->RunAction(move);  // one action cannot drive two nodes
  EXPECT_EQ(other->GetNumberOfRunningActions(), 0);
  EXPECT_EQ(move->GetTarget(), child);
  // One line for each refusal: the second parent, the node itself, the null child and the shared
  // action.
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Contains("the child already has a parent"));
}

TEST_F(NodeTest, AddingWithATagOrANameRefusesLikeThePlainAdd) {
  LogCapture log;
  Node* parent = Node::Create();
  Node* other = Node::Create();
  Node* child = Node::Create();
  parent->AddChild(child, 0, 7);
  child->SetName("panel");

  other->AddChild(child, 0, 8);
  other->AddChild(child, 0, std::string("menu"));
  other->AddChild(nullptr, 0, 9);
  other->AddChild(nullptr, 0, std::string("none"));

  EXPECT_EQ(other->GetChildrenCount(), 0u);
  // The refused calls carried tag 8 and the name "menu"; neither may be written to the child
  // before the refusal.
  EXPECT_EQ(parent->GetChildByTag(7), child);
  EXPECT_EQ(parent->GetChildByName("panel"), child);
  EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(NodeTest, CreatedNodesLiveUntilTheEndOfTheFrameUnlessKept) {
  int destroyed = 0;
  ProbeNode::Create(&destroyed);
  Node* kept = ProbeNode::Create(&destroyed);
  scene_->AddChild(kept);
  EXPECT_EQ(destroyed, 0);
  StepFrames(1);
  // The first probe had no owner besides the pool; the kept one is also held by the scene and
  // survives the frame.
  EXPECT_EQ(destroyed, 1);
  kept->RemoveFromParent();  // the parent held the last reference: it goes with the frame
  EXPECT_EQ(destroyed, 1);
  StepFrames(1);
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
}  // namespace tev

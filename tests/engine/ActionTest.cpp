/*
 * Runs engine actions on nodes in a live scene and checks, frame by frame, when they end and what
 * they leave behind. A frame lasts 1/60 s, so durations turn into whole frame counts: 0.3 s is 18
 * frames, 0.5 s is 30. Tests start actions through a node, advance with StepFrames, then read the
 * node's properties and its number of running actions. Besides timing, they pin down what happens
 * when callbacks start, stop or remove things in the middle of a step.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Ease.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace tev {
namespace {

// Shows frame tokens the way a sprite shows sprite frames.
class FrameNode : public Node {
 public:
  static FrameNode* Create() { return InitAndAutorelease(new FrameNode()); }
  Ref* GetAnimationFrame() const override { return frame_.Get(); }
  void SetAnimationFrame(Ref* frame) override { frame_ = frame; }

 private:
  RefPtr<Ref> frame_;
};

class ActionTest : public EngineTest {
 protected:
  Node* AddNode() {
    Node* node = Node::Create();
    scene_->AddChild(node);
    return node;
  }
  // Steps until `done` holds, returning the frame number (1-based) it first held on.
  int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int frame = 1; frame <= limit; ++frame) {
      StepFrames(1);
      if (done()) return frame;
    }
    // Never a real frame number, so a condition that does not come true within the limit fails the
    // caller's comparison instead of looping on.
    return -1;
  }
};

TEST_F(ActionTest, MoveReachesItsTargetExactlyAfter18FramesOf60th) {
  Node* node = AddNode();
  node->RunAction(MoveTo::Create(0.3f, Vec2(100, 50)));
  StepFrames(17);
  EXPECT_LT(node->GetPositionX(), 100);
  // One frame short of the end the action still counts as running. On the 18th it both lands on
  // the target and leaves the count.
  EXPECT_EQ(node->GetNumberOfRunningActions(), 1);
  StepFrames(1);
  EXPECT_EQ(node->GetPosition(), Vec2(100, 50));
  EXPECT_EQ(node->GetNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, AHeldDirectionStepsOncePerFinishedStep) {
  // The game's loop: the per-frame update starts a 0.3 s step whenever the worker is idle.
  Node* worker = AddNode();
  scene_->Schedule(
      [&](float) {
        // The count must already be zero in the update that follows a finished step. If one idle
        // frame slipped in between, each step would cost 19 frames and the fifth would still be
        // under way at frame 90, short of 500.
        if (worker->GetNumberOfRunningActions() == 0) {
          worker->RunAction(MoveBy::Create(0.3f, Vec2(100, 0)));
        }
      },
      0, "pad");
  StepFrames(90);  // 1.5 s: five steps of 18 frames
  EXPECT_FLOAT_EQ(worker->GetPositionX(), 500);
}

TEST_F(ActionTest, DelayThenCallFiresOnceOnItsFrame) {
  Node* node = AddNode();
  int calls = 0;
  node->RunAction(Sequence::Create({DelayTime::Create(0.5f), CallFunc::Create([&] { ++calls; })}));
  EXPECT_EQ(FramesUntil([&] { return calls > 0; }), 30);
  // Another second of frames shows that the finished sequence does not fire again.
  StepFrames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, InstantsInASequenceRunOnTheFrameThePreviousStepEnds) {
  Node* node = AddNode();
  std::vector<std::string> log;
  // The log records the position from inside the callback, which proves that the move has set its
  // final value before the next action in the sequence runs.
  node->RunAction(Sequence::Create({
      MoveTo::Create(0.3f, Vec2(100, 0)),
      CallFunc::Create(
          [&] { log.push_back("arrived at " + std::to_string(node->GetPositionX())); }),
      Hide::Create(),
      DelayTime::Create(0.2f),
      Show::Create(),
      CallFunc::Create([&] { log.push_back("shown"); }),
  }));
  StepFrames(18);
  EXPECT_THAT(log, ::testing::ElementsAre("arrived at 100.000000"));
  EXPECT_FALSE(node->IsVisible());
  // The 0.2 s delay takes 12 frames, so Show and the last callback both run on frame 30.
  StepFrames(12);
  EXPECT_TRUE(node->IsVisible());
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(ActionTest, ActionsStartedByAnActionWaitForTheNextStepWhateverTheirNode) {
  Node* first = AddNode();
  Node* later = AddNode();
  later->RunAction(DelayTime::Create(10));  // its node comes after `first` in the step
  int calls = 0;
  const auto queue = [&](Node* node) { node->RunAction(CallFunc::Create([&] { ++calls; })); };
  first->RunAction(CallFunc::Create([&] {
    queue(first);
    queue(later);
    queue(AddNode());
  }));
  // Only the outer callback runs in this step. The three it queues have to wait, even the one on
  // `later`, whose turn in the same step is still to come, and the one on a node that has just
  // been created.
  StepFrames(1);
  EXPECT_EQ(calls, 0);
  StepFrames(1);
  EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatCountsAndRepeatForeverKeepsGoing) {
  Node* node = AddNode();
  int finite = 0, endless = 0;
  node->RunAction(Repeat::Create(
      Sequence::Create({DelayTime::Create(0.1f), CallFunc::Create([&] { ++finite; })}), 3));
  node->RunAction(RepeatForever::Create(
      Sequence::Create({DelayTime::Create(0.1f), CallFunc::Create([&] { ++endless; })})));
  // Each round takes 6 frames, so 60 frames hold 10 rounds. The finite action stops after 3 of
  // them, at frame 18, which leaves one action running.
  StepFrames(60);
  EXPECT_EQ(finite, 3);
  EXPECT_EQ(endless, 10);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 1);
  StepFrames(600);
  // 660 frames in all at 6 per round make 110, so no time is lost from one round to the next.
  EXPECT_EQ(endless, 110);
}

TEST_F(ActionTest, EasesEndExactlyOnTheirValues) {
  struct Case {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
  };
  const Case cases[] = {
      {"in", [](ActionInterval* a) { return EaseIn::Create(a, 2); }},
      {"out", [](ActionInterval* a) { return EaseOut::Create(a, 2); }},
      {"in-out", [](ActionInterval* a) { return EaseInOut::Create(a, 2); }},
      {"sine in", [](ActionInterval* a) { return EaseSineIn::Create(a); }},
      {"sine out", [](ActionInterval* a) { return EaseSineOut::Create(a); }},
      {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::Create(a); }},
      {"elastic out", [](ActionInterval* a) { return EaseElasticOut::Create(a, 0.3f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = AddNode();
    node->SetScale(0.95f);
    node->RunAction(c.wrap(ScaleTo::Create(0.5f, 1.0f)));
    StepFrames(30);
    // Compared for exact equality: whatever the curve does on the way, elastic overshoot included,
    // the last step must leave the target value itself and not a rounded neighbour.
    EXPECT_EQ(node->GetScaleX(), 1.0f);
    EXPECT_EQ(node->GetScaleY(), 1.0f);
    EXPECT_EQ(node->GetNumberOfRunningActions(), 0);
  }
}

TEST_F(ActionTest, EaseCurvesHaveTheirShapes) {
  // With rate 2, In squares the time (0.5 gives 0.25) and Out takes the root (0.25 gives 0.5).
  // InOut squares doubled time and halves it, so 0.25 gives 0.125, and 0.75 mirrors that as 1 -
  // 0.125 = 0.875. SineOut at a third is the sine of 30 degrees, 0.5.
  EXPECT_FLOAT_EQ(ease::In(0.5f, 2), 0.25f);
  EXPECT_FLOAT_EQ(ease::Out(0.25f, 2), 0.5f);
  EXPECT_FLOAT_EQ(ease::InOut(0.25f, 2), 0.125f);
  EXPECT_FLOAT_EQ(ease::InOut(0.75f, 2), 0.875f);
  EXPECT_FLOAT_EQ(ease::SineOut(1.0f / 3.0f), 0.5f);
  // Elastic out overshoots early and settles: it passes 1 well before the end.
  float highest = 0;
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, ease::ElasticOut(i / 100.0f, 0.3f));
  EXPECT_GT(highest, 1.2f);
  EXPECT_NEAR(ease::ElasticOut(0.9f, 0.3f), 1.0f, 0.01f);
}

TEST_F(ActionTest, JumpHopsAboveThePathAndLandsOnTheTarget) {
  Node* node = AddNode();
  // Two hops in 60 frames are 30 frames each, so a hop peaks at its 15th frame while x moves on
  // evenly.
  node->RunAction(JumpBy::Create(1.0f, Vec2(100, 0), 50, 2));
  StepFrames(15);  // a quarter: top of the first hop
  EXPECT_NEAR(node->GetPositionX(), 25, 1e-3);
  EXPECT_NEAR(node->GetPositionY(), 50, 1e-3);
  StepFrames(15);  // half: between the hops
  EXPECT_NEAR(node->GetPositionY(), 0, 1e-3);
  StepFrames(30);
  EXPECT_EQ(node->GetPosition(), Vec2(100, 0));

  // JumpTo takes an absolute target where JumpBy takes an offset: from (100, 0), where the first
  // jump ended, it goes back to the origin.
  node->RunAction(JumpTo::Create(0.5f, Vec2(0, 0), 30, 1));
  StepFrames(30);
  EXPECT_EQ(node->GetPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, RotateToTurnsTheShortWay) {
  Node* node = AddNode();
  node->SetRotation(350);
  node->RunAction(RotateTo::Create(0.2f, 10));
  StepFrames(6);
  // From 350 to 10 the short way is 20 degrees forward, so halfway the angle reads 360. The end
  // value is the requested 10, not 370.
  EXPECT_NEAR(node->GetRotation(), 360, 1e-3);
  StepFrames(6);
  EXPECT_EQ(node->GetRotation(), 10);
  node->RunAction(RotateBy::Create(0.1f, -45));
  StepFrames(6);
  // RotateBy adds to the angle without wrapping it: 10 - 45 stays -35 and does not become 325.
  EXPECT_EQ(node->GetRotation(), -35);
}

TEST_F(ActionTest, FadeTintAndScaleByEndOnTheirValues) {
  Node* node = AddNode();
  node->SetScale(2);
  node->RunAction(
      Spawn::Create({FadeTo::Create(0.4f, 64), TintTo::Create(0.2f, Color3B(166, 166, 166)),
                     ScaleBy::Create(0.3f, 0.5f, 2.0f)}));
  // The tint is done after its 12 frames while the fade, which needs 24, is still above its
  // target. The spawn lasts as long as its longest member.
  StepFrames(12);
  EXPECT_EQ(node->GetColor(), Color3B(166, 166, 166));
  EXPECT_GT(node->GetOpacity(), 64);
  StepFrames(12);
  EXPECT_EQ(node->GetOpacity(), 64);
  // ScaleBy multiplies each axis of the starting scale of 2: 2 * 0.5 = 1 and 2 * 2 = 4.
  EXPECT_EQ(node->GetScaleX(), 1.0f);
  EXPECT_EQ(node->GetScaleY(), 4.0f);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 0);

  node->RunAction(FadeOut::Create(0));  // "at once": on the next step
  StepFrames(1);
  EXPECT_EQ(node->GetOpacity(), 0);
  node->RunAction(FadeIn::Create(0.1f));
  StepFrames(6);
  EXPECT_EQ(node->GetOpacity(), 255);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameOnTimeAndRestoresTheOriginal) {
  FrameNode* sprite = FrameNode::Create();
  scene_->AddChild(sprite);
  // Unlike the frames in `keep`, the test holds no reference of its own to this one.
  Node* original = Node::Create();
  std::vector<Node*> frames;
  std::vector<RefPtr<Node>> keep;  // the frame cache's part
  for (int i = 0; i < 8; ++i) keep.emplace_back(frames.emplace_back(Node::Create()));
  sprite->SetAnimationFrame(original);
  sprite->RunAction(Animate::Create(Animation::Create(frames, 0.3f / 8)));

  // 0.3 s over 8 frames: step k shows frame floor(k / 2.25).
  std::vector<int> shown;
  for (int step = 0; step < 17; ++step) {
    StepFrames(1);
    // A frame that is not in the list makes `at` the end iterator and records index 8, which the
    // expected list does not contain.
    const auto at = std::find(frames.begin(), frames.end(), sprite->GetAnimationFrame());
    shown.push_back(static_cast<int>(at - frames.begin()));
  }
  // Step 9 gives 9 / 2.25 = 4 and step 11 gives 4.9, so frame 4 stays for three steps where its
  // neighbours get two.
  EXPECT_THAT(shown, ::testing::ElementsAre(0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 7));
  StepFrames(1);  // the 18th step ends it
  EXPECT_EQ(sprite->GetAnimationFrame(), original);
  EXPECT_EQ(sprite->GetNumberOfRunningActions(), 0);

  Animation* once = Animation::Create(frames, 0.1f);
  once->SetRestoreOriginalFrame(false);
  sprite->RunAction(Animate::Create(once));
  // 8 frames of 0.1 s take 48 steps. With restoring off, the last frame stays.
  StepFrames(48);
  EXPECT_EQ(sprite->GetAnimationFrame(), frames.back());
}

TEST_F(ActionTest, TaggedActionsCanBeFoundCountedAndStopped) {
  Node* node = AddNode();
  Action* idle = node->RunAction(RepeatForever::Create(DelayTime::Create(1)));
  // Tag 0 is an ordinary tag that can be looked up, not a mark for an untagged action.
  idle->SetTag(0);
  node->RunAction(DelayTime::Create(1))->SetTag(2);
  node->RunAction(DelayTime::Create(1))->SetTag(2);
  EXPECT_EQ(node->GetActionByTag(0), idle);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 3);
  // Stops just one of the two actions tagged 2. The call for all of them below takes the other.
  node->StopActionByTag(2);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 2);
  node->StopAllActionsByTag(2);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 1);
  node->StopAction(idle);
  EXPECT_EQ(node->GetActionByTag(0), nullptr);
  EXPECT_EQ(node->GetNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, PauseAllReturnsTheTargetsItStoppedAndResumeSetRestartsThem) {
  Node* board = AddNode();
  Node* held = AddNode();
  board->RunAction(MoveBy::Create(1, Vec2(60, 0)));
  held->RunAction(MoveBy::Create(1, Vec2(60, 0)));
  held->Pause();  // paused by someone else: not ours to resume
  ActionManager* actions = director_->GetActionManager();
  const std::set<Node*> paused = actions->PauseAllRunningActions();
  // `held` was already paused, so it is missing from the set, and resuming the set later leaves it
  // at 0.
  EXPECT_EQ(paused, std::set<Node*>{board});

  // A popup added now animates although the game is paused.
  Node* popup = Node::Create();
  popup->RunAction(ScaleTo::Create(0.5f, 2));
  scene_->AddChild(popup);
  StepFrames(30);
  EXPECT_EQ(board->GetPositionX(), 0);
  EXPECT_EQ(popup->GetScale(), 2);

  actions->ResumeTargets(paused);
  StepFrames(30);
  // 30 frames are half of the one-second move of 60. The paused half second does not count towards
  // it.
  EXPECT_FLOAT_EQ(board->GetPositionX(), 30);
  EXPECT_EQ(held->GetPositionX(), 0);
}

TEST_F(ActionTest, ANodeRemovedByItsOwnActionLivesUntilTheFrameEnds) {
  int destroyed = 0;
  ProbeNode* node = ProbeNode::Create(&destroyed);
  scene_->AddChild(node);
  bool laterStepRan = false;
  node->RunAction(Sequence::Create({
      DelayTime::Create(0.1f),
      CallFunc::Create([&] {
        // Takes the node out of the tree while its own action is on the call stack. Destroying it
        // at once would pull the running sequence from under this callback.
        node->RemoveFromParent();
        // Still whole here: the caller is the node's own action.
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(node->GetNumberOfRunningActions(), 0);
      }),
      CallFunc::Create([&] { laterStepRan = true; }),
  }));
  StepFrames(6);
  EXPECT_FALSE(laterStepRan);  // clean-up stopped the rest of the sequence
  EXPECT_EQ(destroyed, 1);

  int removedSelf = 0;
  Node* effect = ProbeNode::Create(&removedSelf);
  scene_->AddChild(effect);
  effect->RunAction(Sequence::Create({DelayTime::Create(0.1f), RemoveSelf::Create()}));
  StepFrames(6);
  // Zero children means that both nodes are gone: the one removed by the callback and the one
  // removed by RemoveSelf.
  EXPECT_EQ(scene_->GetChildrenCount(), 0u);
  EXPECT_EQ(removedSelf, 1);
}

TEST_F(ActionTest, StoppingAllActionsFromACallbackEndsTheSequenceThere) {
  Node* node = AddNode();
  int after = 0;
  node->RunAction(Sequence::Create({CallFunc::Create([&] {
                                      node->StopAllActions();
                                      // Started after the stop, so it survives it. It begins on
                                      // the next step: one frame for the callback and 6 for the
                                      // 0.1 s move make the 7 below.
                                      node->RunAction(MoveTo::Create(0.1f, Vec2(10, 0)));
                                    }),
                                    CallFunc::Create([&] { ++after; })}));
  StepFrames(7);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->GetPosition(), Vec2(10, 0));
}

}  // namespace
}  // namespace tev

/*
 * Drives the scheduler through whole frames and checks what ran, in which order and how often.
 * Tests hang nodes on the fixture's scene, register callbacks through the node or straight on the
 * director's scheduler, then call StepFrames, which advances 1/60 of a second a frame. Callbacks
 * write to locals captured by reference, so every step has to happen before the test body returns.
 * Together the cases fix the order within a frame, the timing of intervals, pausing, and what
 * happens to entries and nodes removed while a frame is running.
 */
#include "engine/base/Scheduler.h"

#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace tev {
namespace {

using ::testing::ElementsAre;

class SchedulerTest : public EngineTest {
 protected:
  Node* AddNode() {
    Node* node = Node::Create();
    scene_->AddChild(node);
    return node;
  }
  Scheduler* scheduler() { return director_->GetScheduler(); }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimers) {
  std::vector<std::string> order;
  Node* a = AddNode();
  Node* b = AddNode();
  Node* c = AddNode();
  scheduler()->ScheduleUpdate(a, 5, false, [&](float) { order.push_back("a5"); });
  scheduler()->Schedule(
      c, "t", [&](float) { order.push_back("timer"); }, 0, Scheduler::kRepeatForever, 0, false);
  scheduler()->ScheduleUpdate(b, -1, false, [&](float) { order.push_back("b-1"); });
  scheduler()->ScheduleUpdate(c, 5, false, [&](float) { order.push_back("c5"); });
  StepFrames(1);
  // Lower priorities run first, equal ones in order of registration (a before c), and timers after
  // all updates, even though this timer was registered second.
  EXPECT_THAT(order, ElementsAre("b-1", "a5", "c5", "timer"));
}

TEST_F(SchedulerTest, IntervalTimersFireOnTheirFramesAndStopAfterTheirRepeats) {
  Node* node = AddNode();
  std::vector<uint64_t> frames;
  std::vector<float> passed;
  node->Schedule(
      [&](float dt) {
        frames.push_back(director_->GetTotalFrames());
        passed.push_back(dt);
      },
      0.5f, 2, 0, "every half second");
  StepFrames(200);
  // A repeat count of 2 means two firings after the first, so three in all. Half a second is 30
  // frames, hence 30, 60 and 90.
  EXPECT_THAT(frames, ElementsAre(30, 60, 90));
  EXPECT_NEAR(passed[0], 0.5f, 1e-5);
  EXPECT_FALSE(node->IsScheduled("every half second"));

  std::vector<uint64_t> once;
  node->ScheduleOnce([&](float) { once.push_back(director_->GetTotalFrames()); }, 1.5f, "skip");
  StepFrames(200);
  EXPECT_THAT(once, ElementsAre(290));  // 90 frames after frame 200
}

TEST_F(SchedulerTest, AnIntervalShorterThanTheToleranceStillEndsTheFrame) {
  Node* node = AddNode();
  double passed = 0;
  // A frame of 1/60 s holds about 166667 intervals of this length, so the test adds up the time
  // handed to the callback instead of counting calls. A timer loop that failed to use up the
  // frame's time would never return from StepFrames.
  node->Schedule([&](float dt) { passed += dt; }, 1e-7f, "tiny");
  StepFrames(2);
  EXPECT_NEAR(passed, 2.0 / 60, 1e-6);  // every firing owed, and no more
}

TEST_F(SchedulerTest, EntriesRemovedDuringAFrameNeverRunAgainAndNewOnesWait) {
  Node* node = AddNode();
  Node* other = AddNode();
  int selfCalls = 0, otherCalls = 0, lateCalls = 0;
  node->Schedule(
      [&](float) {
        ++selfCalls;
        // Removes the very entry that is running. The lines below still read this lambda's
        // captures, so the scheduler has to keep the function alive until it returns.
        node->Unschedule("self");
        other->UnscheduleAllCallbacks();
        node->Schedule([&](float) { ++lateCalls; }, 0, "late");
      },
      0, "self");
  other->Schedule([&](float) { ++otherCalls; }, 0, "other");
  StepFrames(1);
  EXPECT_EQ(selfCalls, 1);
  // The other timer was due in this same frame but was removed before its turn, so it must not run
  // even once.
  EXPECT_EQ(otherCalls, 0);
  EXPECT_EQ(lateCalls, 0);
  StepFrames(2);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(lateCalls, 2);
}

TEST_F(SchedulerTest, PauseAllByMinimumPriorityAndResumeTheReturnedSet) {
  Node* low = AddNode();      // priority -2: left running
  Node* game = AddNode();     // priority -1: paused
  Node* normal = AddNode();   // priority 0: paused
  Node* timers = AddNode();   // timers count as priority 0: paused
  Node* already = AddNode();  // paused by its owner: not in the set
  Node* system = AddNode();
  std::map<std::string, int> calls;
  // The name is captured by value because the parameter is gone once count returns; calls outlives
  // every callback and is captured by reference.
  auto count = [&](const char* name) { return [&calls, name](float) { ++calls[name]; }; };
  scheduler()->ScheduleUpdate(low, -2, false, count("low"));
  scheduler()->ScheduleUpdate(game, -1, false, count("game"));
  scheduler()->ScheduleUpdate(normal, 0, false, count("normal"));
  timers->Schedule(count("timers"), 0, "t");
  scheduler()->ScheduleUpdate(already, 0, false, count("already"));
  already->Pause();
  scheduler()->ScheduleUpdate(system, Scheduler::kPrioritySystem, false, count("system"));

  // Pauses priorities of -1 and above, so low (-2) and the system priority keep running. A target
  // that was already paused is left out of the set, or ResumeTargets would undo its owner's pause.
  const std::set<Ref*> paused = scheduler()->PauseAllTargetsWithMinPriority(-1);
  EXPECT_EQ(paused, (std::set<Ref*>{game, normal, timers}));
  StepFrames(2);
  // Comparing the whole map also proves that no paused target ran, since a single call would have
  // added its key.
  EXPECT_EQ(calls, (std::map<std::string, int>{{"low", 2}, {"system", 2}}));

  scheduler()->ResumeTargets(paused);
  StepFrames(1);
  EXPECT_EQ(calls["game"], 1);
  EXPECT_EQ(calls["normal"], 1);
  EXPECT_EQ(calls["timers"], 1);
  EXPECT_EQ(calls.count("already"), 0u);
}

TEST_F(SchedulerTest, ReschedulingAPausedTargetKeepsItPaused) {
  Node* node = AddNode();
  int calls = 0;
  node->Schedule([&](float) { ++calls; }, 0, "tick");
  node->Pause();
  node->Schedule([&](float) { calls += 10; }, 0, "tick");  // replaces, still paused
  node->ScheduleUpdate();
  StepFrames(2);
  EXPECT_EQ(calls, 0);
  node->Resume();
  StepFrames(1);
  // Exactly 10 shows one call of the replacement; the replaced callback would have added 1.
  EXPECT_EQ(calls, 10);
}

TEST_F(SchedulerTest, ANodeRemovingItselfInItsUpdateLivesUntilTheFrameEnds) {
  class SelfRemover : public Node {
   public:
    static SelfRemover* Create(int* destroyed) {
      auto* node = new SelfRemover(destroyed);
      node->Autorelease();
      return node;
    }
    void Update(float) override {
      RemoveFromParent();
      // Reads members after leaving the parent, which works only while something other than the
      // scene keeps the node alive. The counter lives in the test, so it can still be read after
      // the destructor has run.
      removedAndAlive = *destroyed_ == 0 && GetParent() == nullptr;
    }
    bool removedAndAlive = false;

   private:
    explicit SelfRemover(int* destroyed) : destroyed_(destroyed) {}
    ~SelfRemover() override { ++*destroyed_; }
    int* destroyed_;
  };
  int destroyed = 0;
  SelfRemover* node = SelfRemover::Create(&destroyed);
  scene_->AddChild(node);
  node->ScheduleUpdate();
  // Set by a callback that follows a raw pointer to the removed node, so it too depends on
  // destruction waiting for the end of the frame.
  bool sawAlive = false;
  // Runs after the node, in the same frame.
  scheduler()->ScheduleUpdate(scene_, 1, false, [&](float) { sawAlive = node->removedAndAlive; });
  StepFrames(1);
  EXPECT_TRUE(sawAlive);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace tev

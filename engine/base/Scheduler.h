// The scheduler: per-frame updates with a priority, and keyed timers (every interval, a number
// of times or for ever, after a first delay). Every entry belongs to a target (usually a
// node); pausing a target holds all of its entries.
//
// Order of a frame: updates by ascending priority (insertion order among equals), then timers
// in the order they were scheduled. Entries added during a frame first run in the next one;
// entries removed during a frame never run again, even later in the same frame. A target is
// kept alive while its callback runs, so a node may remove itself from inside its update.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace tev {

class Ref;

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;

  // The engine's own updates (transitions) run at this priority; nothing pauses them except
  // pausing their target.
  static constexpr int kPrioritySystem = INT_MIN;
  static constexpr unsigned kRepeatForever = UINT_MAX;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // One per-frame update per target; scheduling again replaces it. `paused` applies only when
  // the target has no entries yet; otherwise the target keeps its current state.
  void ScheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
  void UnscheduleUpdate(Ref* target);

  // Fires when `delay` has passed (or `interval` when delay is 0), then every `interval`,
  // `repeat` more times (kRepeatForever: until unscheduled). The callback receives the time
  // since its previous firing (or since it was scheduled). Scheduling a key again replaces it.
  void Schedule(Ref* target, const std::string& key, Callback callback, float interval,
                unsigned repeat, float delay, bool paused);
  // Fires once after `delay`.
  void ScheduleOnce(Ref* target, const std::string& key, Callback callback, float delay,
                    bool paused);
  void Unschedule(Ref* target, const std::string& key);
  bool IsScheduled(const Ref* target, const std::string& key) const;
  void UnscheduleAllForTarget(Ref* target);
  void UnscheduleAll();

  void PauseTarget(Ref* target);
  void ResumeTarget(Ref* target);

  // Pauses every target whose update priority is >= minPriority, and every target with timers
  // when minPriority <= 0 (timers count as priority 0). Returns the targets this call paused
  // (those already paused are left out, so resuming the set wakes nothing it did not stop).
  std::set<Ref*> PauseAllTargetsWithMinPriority(int minPriority);
  void ResumeTargets(const std::set<Ref*>& targets);

  void Update(float dt);

 private:
  struct TargetState;
  struct UpdateEntry;
  struct TimerEntry;

  TargetState* StateFor(Ref* target, bool paused);
  void DropEntry(TargetState* state);
  TimerEntry* FindTimer(const Ref* target, const std::string& key) const;
  void InsertUpdate(std::unique_ptr<UpdateEntry> entry);
  void RunTimer(TimerEntry& timer, float dt);
  void Sweep();

  std::unordered_map<const Ref*, std::unique_ptr<TargetState>> targets_;
  std::vector<std::unique_ptr<UpdateEntry>> updates_;  // sorted by priority
  std::vector<std::unique_ptr<UpdateEntry>> addedUpdates_;
  std::vector<std::unique_ptr<TimerEntry>> timers_;
  size_t runnableTimers_ = 0;  // timers_ beyond this index were added during the frame
  bool updating_ = false;
  bool needsSweep_ = false;
};

}  // namespace tev

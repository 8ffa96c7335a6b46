// Entries are owned by two vectors (updates sorted by priority, timers in scheduling order)
// and indexed per target. Removal during a frame only marks an entry; a sweep after the frame
// frees it, so callbacks may unschedule anything, including themselves.
#include "engine/base/Scheduler.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace tev {

namespace {
// Accumulated frame times are compared with this tolerance, so that 30 frames of 1/60 s count
// as the half second they are meant to be.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct Scheduler::TargetState {
  Ref* target = nullptr;
  bool paused = false;
  int entries = 0;  // live entries; the state goes when this reaches 0
  UpdateEntry* update = nullptr;
  std::vector<TimerEntry*> timers;
};

struct Scheduler::UpdateEntry {
  TargetState* state = nullptr;
  int priority = 0;
  Callback callback;
  bool removed = false;
};

struct Scheduler::TimerEntry {
  TargetState* state = nullptr;
  std::string key;
  Callback callback;
  double interval = 0;
  double delay = 0;        // before the first firing
  unsigned remaining = 0;  // firings left after the next one (kRepeatForever: endless)
  double elapsed = 0;      // since the last firing
  bool fired = false;
  bool removed = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetState* Scheduler::StateFor(Ref* target, bool paused) {
  std::unique_ptr<TargetState>& state = targets_[target];
  if (!state) {
    state = std::make_unique<TargetState>();
    state->target = target;
    state->paused = paused;
  }
  ++state->entries;
  return state.get();
}

void Scheduler::DropEntry(TargetState* state) {
  --state->entries;
  needsSweep_ = true;
}

void Scheduler::InsertUpdate(std::unique_ptr<UpdateEntry> entry) {
  const auto at = std::upper_bound(
      updates_.begin(), updates_.end(), entry->priority,
      [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
  updates_.insert(at, std::move(entry));
}

void Scheduler::ScheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
  TargetState* state = StateFor(target, paused);  // first, so a replaced entry keeps the state
  UnscheduleUpdate(target);
  auto entry = std::make_unique<UpdateEntry>();
  entry->state = state;
  entry->priority = priority;
  entry->callback = std::move(callback);
  entry->state->update = entry.get();
  if (updating_) {
    addedUpdates_.push_back(std::move(entry));
  } else {
    InsertUpdate(std::move(entry));
  }
}

void Scheduler::UnscheduleUpdate(Ref* target) {
  const auto found = targets_.find(target);
  if (found == targets_.end() || found->second->update == nullptr) return;
  TargetState* state = found->second.get();
  state->update->removed = true;
  state->update = nullptr;
  DropEntry(state);
  if (!updating_) Sweep();
}

Scheduler::TimerEntry* Scheduler::FindTimer(const Ref* target, const std::string& key) const {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return nullptr;
  for (TimerEntry* timer : found->second->timers) {
    if (!timer->removed && timer->key == key) return timer;
  }
  return nullptr;
}

void Scheduler::Schedule(Ref* target, const std::string& key, Callback callback, float interval,
                         unsigned repeat, float delay, bool paused) {
  TargetState* state = StateFor(target, paused);  // first, so a replaced entry keeps the state
  Unschedule(target, key);
  auto timer = std::make_unique<TimerEntry>();
  timer->state = state;
  timer->key = key;
  timer->callback = std::move(callback);
  timer->interval = std::max(0.0f, interval);
  timer->delay = delay > 0 ? delay : timer->interval;
  timer->remaining = repeat;
  timer->state->timers.push_back(timer.get());
  timers_.push_back(std::move(timer));
}

void Scheduler::ScheduleOnce(Ref* target, const std::string& key, Callback callback, float delay,
                             bool paused) {
  Schedule(target, key, std::move(callback), 0.0f, 0, delay, paused);
}

void Scheduler::Unschedule(Ref* target, const std::string& key) {
  TimerEntry* timer = FindTimer(target, key);
  if (timer == nullptr) return;
  timer->removed = true;
  DropEntry(timer->state);
  if (!updating_) Sweep();
}

bool Scheduler::IsScheduled(const Ref* target, const std::string& key) const {
  return FindTimer(target, key) != nullptr;
}

void Scheduler::UnscheduleAllForTarget(Ref* target) {
  const auto found = targets_.find(target);
  if (found == targets_.end()) return;
  TargetState* state = found->second.get();
  if (state->update != nullptr) {
    state->update->removed = true;
    state->update = nullptr;
    DropEntry(state);
  }
  for (TimerEntry* timer : state->timers) {
    if (timer->removed) continue;
    timer->removed = true;
    DropEntry(state);
  }
  if (!updating_) Sweep();
}

void Scheduler::UnscheduleAll() {
  for (auto& [target, state] : targets_) {
    if (state->update != nullptr) {
      state->update->removed = true;
      state->update = nullptr;
    }
    for (TimerEntry* timer : state->timers) timer->removed = true;
    state->entries = 0;
  }
  for (auto& entry : addedUpdates_) entry->removed = true;
  needsSweep_ = true;
  if (!updating_) Sweep();
}

void Scheduler::PauseTarget(Ref* target) {
  const auto found = targets_.find(target);
  if (found != targets_.end()) found->second->paused = true;
}

void Scheduler::ResumeTarget(Ref* target) {
  const auto found = targets_.find(target);
  if (found != targets_.end()) found->second->paused = false;
}

std::set<Ref*> Scheduler::PauseAllTargetsWithMinPriority(int minPriority) {
  std::set<Ref*> paused;
  for (auto& [key, state] : targets_) {
    if (state->paused || state->entries == 0) continue;
    const bool byUpdate = state->update != nullptr && state->update->priority >= minPriority;
    const bool byTimers =
        minPriority <= 0 && std::any_of(state->timers.begin(), state->timers.end(),
                                        [](const TimerEntry* t) { return !t->removed; });
    if (byUpdate || byTimers) {
      state->paused = true;
      paused.insert(state->target);
    }
  }
  return paused;
}

void Scheduler::ResumeTargets(const std::set<Ref*>& targets) {
  for (Ref* target : targets) ResumeTarget(target);
}

void Scheduler::RunTimer(TimerEntry& timer, float dt) {
  timer.elapsed += dt;
  // A long frame may owe several firings; each gets the interval it stands for.
  for (;;) {
    const double due = timer.fired ? timer.interval : timer.delay;
    // Never more slack than half the wait: an interval under the tolerance would otherwise
    // be owed again and again from nothing, and the frame would never end.
    if (timer.elapsed + std::min(kTimeEpsilon, due / 2) < due) return;
    const double passed = (timer.fired && timer.interval > 0) ? due : timer.elapsed;
    timer.elapsed = std::max(0.0, timer.elapsed - passed);
    const bool last = timer.remaining == 0;
    if (!last && timer.remaining != kRepeatForever) --timer.remaining;
    timer.fired = true;
    if (last) {
      timer.removed = true;
      DropEntry(timer.state);
    }
    {
      // Entries are never changed or freed during a frame, so the callback stays valid.
      RefGuard guard(timer.state->target);
      timer.callback(static_cast<float>(passed));
    }
    if (last || timer.removed || timer.state->paused || timer.interval <= 0) return;
  }
}

void Scheduler::Update(float dt) {
  updating_ = true;
  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry& entry = *updates_[i];
    if (entry.removed || entry.state->paused) continue;
    RefGuard guard(entry.state->target);
    entry.callback(dt);
  }
  runnableTimers_ = timers_.size();
  for (size_t i = 0; i < runnableTimers_; ++i) {
    TimerEntry& timer = *timers_[i];
    if (timer.removed || timer.state->paused) continue;
    RunTimer(timer, dt);
  }
  updating_ = false;
  for (auto& entry : addedUpdates_) {
    if (!entry->removed) InsertUpdate(std::move(entry));
  }
  addedUpdates_.clear();
  Sweep();
}

void Scheduler::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  const auto dead = [](const auto& entry) { return entry->removed; };
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(), dead), updates_.end());
  addedUpdates_.erase(std::remove_if(addedUpdates_.begin(), addedUpdates_.end(), dead),
                      addedUpdates_.end());
  for (auto it = targets_.begin(); it != targets_.end();) {
    TargetState& state = *it->second;
    state.timers.erase(std::remove_if(state.timers.begin(), state.timers.end(),
                                      [](const TimerEntry* t) { return t->removed; }),
                       state.timers.end());
    it = state.entries <= 0 ? targets_.erase(it) : std::next(it);
  }
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), dead), timers_.end());
}

}  // namespace tev

// Elements (one per target) keep their actions in slots; a removed action leaves an empty
// slot and a removed element a mark, both cleared by a sweep once no frame is running.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Node.h"
#include "engine/platform/Log.h"

namespace tev {

// Steps the actions of each target once per Update and drops those that are done. elements_ owns
// the elements and fixes the stepping order, while byTarget_ finds the live element of a target.
// Removal goes through Detach, which empties a slot and, when the last one goes, marks the element
// and unmaps it; Sweep then erases the leftovers, at once outside Update and at its end otherwise.
// Slot indexes and Element references therefore hold while callbacks add or remove actions in the
// middle of a step.
struct ActionManager::Element {
  Node* target = nullptr;  // retained while the element lives
  bool paused = false;
  // Set when the last slot empties. The map entry goes with it, so an action added later in the
  // same update gets a new element for that target.
  bool removed = false;
  std::vector<Action*> actions;  // retained; null = removed
  // Actions from this index on were added during the running update and wait for the next.
  size_t firstFresh = kNoneFresh;
  // The largest size_t, so std::min in Update picks the real size when nothing is fresh.
  static constexpr size_t kNoneFresh = static_cast<size_t>(-1);
};

// Defined here because the vector of unique_ptr needs the complete Element type.
ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
  RemoveAllActions();
}

ActionManager::Element* ActionManager::Find(const Node* target) const {
  const auto found = byTarget_.find(target);
  return found == byTarget_.end() ? nullptr : found->second;
}

void ActionManager::AddAction(Action* action, Node* target, bool paused) {
  if (action == nullptr || target == nullptr) return;
  // A set target means the action is running, here or inside a composite; a second start would
  // reset its time and target.
  if (action->GetTarget() != nullptr) {
    Log("ActionManager : refused an action that is already running");
    return;
  }
  Element* element = Find(target);
  if (element == nullptr) {
    auto created = std::make_unique<Element>();
    created->target = target;
    created->paused = paused;
    target->Retain();
    element = created.get();
    elements_.push_back(std::move(created));
    byTarget_[target] = element;
  }
  action->Retain();
  // Only the first addition sets the border: with two actions present and two added by callbacks,
  // firstFresh stays 2 and slots 2 and 3 wait. Slots are not compacted during an update, so the
  // border holds.
  if (updating_ && element->firstFresh == Element::kNoneFresh) {
    element->firstFresh = element->actions.size();
  }
  element->actions.push_back(action);
  action->StartWithTarget(target);
}

// The slot at index must hold an action. Outside an update the sweep may destroy the element
// before this returns, so callers must not use it afterwards.
void ActionManager::Detach(Element& element, size_t index) {
  Action* action = element.actions[index];
  // Emptied before Stop(), so code run from Stop() no longer finds the action here.
  element.actions[index] = nullptr;
  needsSweep_ = true;
  action->Stop();
  ReleaseDeferred(action);
  if (std::all_of(element.actions.begin(), element.actions.end(),
                  [](const Action* a) { return a == nullptr; })) {
    element.removed = true;
    byTarget_.erase(element.target);
  }
  if (!updating_) Sweep();
}

// An action running inside a composite has a target but no slot of its own, so the search fails
// and nothing happens.
void ActionManager::RemoveAction(Action* action) {
  if (action == nullptr || action->GetTarget() == nullptr) return;
  Element* element = Find(action->GetTarget());
  if (element == nullptr) return;
  const auto at = std::find(element->actions.begin(), element->actions.end(), action);
  if (at != element->actions.end()) Detach(*element, at - element->actions.begin());
}

void ActionManager::RemoveActionByTag(int tag, const Node* target) {
  Element* element = Find(target);
  if (element == nullptr) return;
  for (size_t i = 0; i < element->actions.size(); ++i) {
    if (element->actions[i] != nullptr && element->actions[i]->GetTag() == tag) {
      Detach(*element, i);
      return;
    }
  }
}

void ActionManager::RemoveAllActionsByTag(int tag, const Node* target) {
  // Look the element up again after every removal: a sweep may have compacted or ended it.
  for (Element* element = Find(target); element != nullptr; element = Find(target)) {
    const auto tagged = std::find_if(element->actions.begin(), element->actions.end(),
                                     [tag](const Action* a) { return a && a->GetTag() == tag; });
    if (tagged == element->actions.end()) return;
    Detach(*element, tagged - element->actions.begin());
  }
}

void ActionManager::RemoveAllActionsFromTarget(const Node* target) {
  for (Element* element = Find(target); element != nullptr; element = Find(target)) {
    const auto live = std::find_if(element->actions.begin(), element->actions.end(),
                                   [](const Action* a) { return a != nullptr; });
    // The search succeeds because Detach unmaps an element together with its last live slot.
    Detach(*element, live - element->actions.begin());
  }
}

void ActionManager::RemoveAllActions() {
  // Targets are copied first, because outside an update a removal sweeps and so changes elements_.
  std::vector<const Node*> targets;
  for (const auto& element : elements_) {
    if (!element->removed) targets.push_back(element->target);
  }
  for (const Node* target : targets) RemoveAllActionsFromTarget(target);
}

Action* ActionManager::GetActionByTag(int tag, const Node* target) const {
  const Element* element = Find(target);
  if (element == nullptr) return nullptr;
  for (Action* action : element->actions) {
    if (action != nullptr && action->GetTag() == tag) return action;
  }
  return nullptr;
}

int ActionManager::GetNumberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = Find(target);
  if (element == nullptr) return 0;
  return static_cast<int>(std::count_if(element->actions.begin(), element->actions.end(),
                                        [](const Action* a) { return a != nullptr; }));
}

// Paused targets count too; ended elements are no longer in the map.
int ActionManager::GetNumberOfRunningActions() const {
  int count = 0;
  for (const auto& [target, element] : byTarget_) {
    count += GetNumberOfRunningActionsInTarget(target);
  }
  return count;
}

void ActionManager::PauseTarget(const Node* target) {
  if (Element* element = Find(target)) element->paused = true;
}

void ActionManager::ResumeTarget(const Node* target) {
  if (Element* element = Find(target)) element->paused = false;
}

std::set<Node*> ActionManager::PauseAllRunningActions() {
  std::set<Node*> paused;
  for (const auto& element : elements_) {
    if (element->removed || element->paused) continue;
    element->paused = true;
    paused.insert(element->target);
  }
  return paused;
}

// Targets that have lost their actions since the pause have no element and are skipped.
void ActionManager::ResumeTargets(const std::set<Node*>& targets) {
  for (const Node* target : targets) ResumeTarget(target);
}

void ActionManager::Update(float dt) {
  updating_ = true;
  // Targets and actions added during this step first run in the next one.
  const size_t elementCount = elements_.size();
  for (size_t e = 0; e < elementCount; ++e) {
    Element& element = *elements_[e];
    if (element.removed || element.paused) continue;
    RefGuard targetGuard(element.target);
    // The condition is read again before each action, since a step may pause the target or end its
    // element; the rest of its actions are then skipped in this frame.
    for (size_t i = 0; i < std::min(element.actions.size(), element.firstFresh) &&
                       !element.removed && !element.paused;
         ++i) {
      Action* action = element.actions[i];
      if (action == nullptr) continue;
      RefGuard actionGuard(action);
      action->Step(dt);
      // The step may have stopped it (a callback that stops its own node's actions).
      if (element.actions[i] == action && action->IsDone()) Detach(element, i);
    }
  }
  updating_ = false;
  for (auto& element : elements_) element->firstFresh = Element::kNoneFresh;
  Sweep();
}

void ActionManager::Sweep() {
  if (!needsSweep_) return;
  needsSweep_ = false;
  // Collected before the erase below, which destroys the elements holding these pointers.
  std::vector<Node*> released;
  for (auto& element : elements_) {
    auto& actions = element->actions;
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    if (element->removed) released.push_back(element->target);
  }
  elements_.erase(std::remove_if(elements_.begin(), elements_.end(),
                                 [](const auto& element) { return element->removed; }),
                  elements_.end());
  // Deferred: a target whose last owner was this manager dies at the end of the frame step.
  for (Node* target : released) ReleaseDeferred(target);
}

}  // namespace tev

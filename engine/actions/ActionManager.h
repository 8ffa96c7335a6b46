// Runs the actions of every node: steps them once per frame, removes them when done, and
// pauses them per target. A target with actions is retained until its last action goes, and
// every action is kept alive while it steps, so a callback may stop anything or remove its
// own node.
#pragma once

#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace tev {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // `paused` applies only when the target has no actions yet; otherwise it keeps its state.
  void AddAction(Action* action, Node* target, bool paused);
  void RemoveAction(Action* action);
  void RemoveActionByTag(int tag, const Node* target);
  void RemoveAllActionsByTag(int tag, const Node* target);
  void RemoveAllActionsFromTarget(const Node* target);
  void RemoveAllActions();

  Action* GetActionByTag(int tag, const Node* target) const;
  int GetNumberOfRunningActionsInTarget(const Node* target) const;
  int GetNumberOfRunningActions() const;

  void PauseTarget(const Node* target);
  void ResumeTarget(const Node* target);
  // Pauses every target that has actions and is not paused yet; returns those targets.
  std::set<Node*> PauseAllRunningActions();
  void ResumeTargets(const std::set<Node*>& targets);

  void Update(float dt);

 private:
  struct Element;

  Element* Find(const Node* target) const;
  // Takes the action out of its element (slot emptied, released deferred) and stops it.
  void Detach(Element& element, size_t index);
  void Sweep();

  std::vector<std::unique_ptr<Element>> elements_;  // in order of first action
  std::unordered_map<const Node*, Element*> byTarget_;
  bool updating_ = false;
  bool needsSweep_ = false;
};

}  // namespace tev

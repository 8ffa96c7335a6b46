// The screens a lower layer opens without seeing them: a stage's game scene, the main scene,
// the option panel. The app fills them in at start; one left empty opens nothing.
#pragma once

#include <functional>

namespace tev {
class Node;
class Scene;
}  // namespace tev

struct Navigation {
  // Whether a numbered stage can be opened, and a game scene of it.
  std::function<bool(int stage)> canPlayStage;
  std::function<tev::Scene*(int stage)> stageScene;
  std::function<tev::Scene*()> mainScene;
  // The option panel; `close` runs when it closes.
  std::function<tev::Node*(std::function<void()> close)> optionPanel;

  static Navigation& Get();
};

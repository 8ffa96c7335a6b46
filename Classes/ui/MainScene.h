// The player's home: the title bar with the option button, the gold counter, the two video
// offers and the shop, and the stage list, a winding path of stage buttons that scrolls
// vertically. It listens to the host for a reloaded player state and for granted gold, finds
// the daily reward once per visit, and asks whether to quit on the back key.
//
// The work is spread over MainScene (nodes, refresh, pausing) and MainSceneEvents (buttons,
// stages, host messages, the daily check, the cross-promotion popup).
#pragma once

#include <memory>
#include <set>

#include "engine/base/Layer.h"
#include "engine/base/RefPtr.h"
#include "ui/PopupLayer.h"

namespace tev {
class Label;
class Scene;
class TableView;
}  // namespace tev

class ListItemDelegate;
class MyButton;

// The controls of the main scene, as OnClick_Btn receives them.
enum ButtonKind : int {
  BUTTON_KIND_BACK = 0,  // the device back key
  BUTTON_KIND_OPTION = 8,
  BUTTON_KIND_SHOP = 9,
  BUTTON_KIND_GOLD_VIDEO = 12,
  BUTTON_KIND_ITEM_VIDEO = 13,
};

class MainScene : public tev::Layer {
 public:
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kEventCheckDelay = 0.01f;

  // A new engine scene holding a new main layer.
  static tev::Scene* createScene();
  static MainScene* create();
  // The main layer of a scene made by createScene; null for any other scene.
  static MainScene* GetMainLayer(tev::Node* scene);

  const char* GetKind() const override { return "MainScene"; }

  void OnEnter() override;
  // Once the scene is on screen with no transition running.
  void OnEnterTransitionDidFinish();

  // Brings the gold, the video buttons and the stage list up to date.
  void Refresh();
  // A host message (bridge listener).
  void ReceiveMessage(const HostProtocol::HostMessage& message);
  void OnClick_Btn(tev::Ref* sender, ButtonKind kind);
  void OnClick_Stage(tev::Ref* sender, int stage);
  // The daily reward, queued for the next action step.
  void CheckEvent();
  void OnCrossPopup();

  // Pauses the engine's running actions and/or its scheduled targets of priority -1 and
  // higher, remembering them; OnResume wakes exactly those.
  void OnPause(bool actions, bool schedulers);
  void OnResume();

  tev::Label* GetGoldLabel() const { return goldLabel; }
  MyButton* GetGoldVideoButton() const { return goldVideoButton; }
  MyButton* GetItemVideoButton() const { return itemVideoButton; }
  tev::TableView* GetStageTable() const { return stageTable; }

 protected:
  MainScene();
  ~MainScene() override;
  bool Init() override;

 private:
  MyButton* AddButton(tev::Node* parent, const char* frame, tev::Vec2 position, ButtonKind kind);
  void AddKeyListener();
  void WatchForTransitionEnd();
  void ScrollToProgress();
  // Opens `popup` over the main layer with its listeners paused (the popup's callbacks give
  // them back).
  void OpenPopup(tev::Node* popup);
  // A callback that gives the main layer its input back and refreshes it.
  PopupLayer::Callback ResumeAndRefresh();
  // The rest of the host's `w` message: gold granted by the host, or a notice that none was.
  void ShowHostReward(int amount);
  // The cross-promotion popup, or null when there is nothing to promote.
  tev::Node* CreateCrossPopup(PopupLayer::Callback close);
  // After each press on the promotion: once it has closed for good, the screen on top of the
  // scene gets its input back.
  void OnPromotionPress();

  std::unique_ptr<ListItemDelegate> stageDelegate;
  tev::Label* goldLabel = nullptr;
  MyButton* goldVideoButton = nullptr;
  MyButton* itemVideoButton = nullptr;
  tev::TableView* stageTable = nullptr;
  std::set<tev::Node*> pausedActionTargets;
  std::set<tev::Ref*> pausedScheduleTargets;
  // The promotion while it is shown: nothing under it takes input, not even a popup that
  // opens beneath it (the daily gift).
  tev::RefPtr<tev::Node> promotion;
};

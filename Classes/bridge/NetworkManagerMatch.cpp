// Matches arranged by the host's game service: the matching popup, the start of a match and
// an accepted invitation.
#include <vector>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Log.h"

void NetworkManager::ReceiveReadyMulti(const std::string& text) {
  tev::Scene* scene = tev::Director::GetInstance()->GetRunningScene();
  if (scene == nullptr) {
    tev::Log("NetworkManager : no running scene for the matching popup");
    return;
  }
  // The action runs on the scene, so the scene is alive when it does.
  scene->RunAction(tev::CallFunc::Create([this, scene, text] {
    if (!matchPopupFactory) {
      tev::Log("NetworkManager : no matching popup to open");
      return;
    }
    tev::EventDispatcher* events = tev::Director::GetInstance()->GetEventDispatcher();
    events->PauseEventListenersForTarget(scene, true);
    tev::Node* popup = matchPopupFactory(
        text, [events, scene] { events->ResumeEventListenersForTarget(scene, true); });
    if (popup != nullptr) scene->AddChild(popup);
  }));
}

void NetworkManager::ReceiveStartMulti(const std::string& text, int map, int role) {
  if (role != HostProtocol::kRoleLiveOpponent && role != HostProtocol::kRoleNoOpponent) return;
  if (map < HostProtocol::kLowestMatchMap || map > HostProtocol::kHighestMatchMap) {
    tev::Log("NetworkManager : match on map %d refused, it does not fit the message", map);
    return;
  }
  enemyDisconnected = role == HostProtocol::kRoleNoOpponent;
  myRematch = false;
  enemyRematch = false;

  const std::vector<signed char> message = HostProtocol::MessageWithByteAndText(
      HostProtocol::kMatchStart, static_cast<signed char>(map), text);
  ReceiveInterMsg(message.data(), message.size());
}

void NetworkManager::ReceiveInvite() {
  tev::Director* director = tev::Director::GetInstance();
  director->PopToRootScene();
  tev::Scene* scene = director->GetRunningScene();
  if (scene == nullptr) return;
  const std::vector<tev::Node*>& children = scene->GetChildren();
  // Held, so removing one child cannot destroy another that is still to be visited.
  const std::vector<tev::RefPtr<tev::Node>> copy(children.begin(), children.end());
  for (size_t i = 2; i < copy.size(); ++i) copy[i]->RemoveFromParentAndCleanup(true);
}

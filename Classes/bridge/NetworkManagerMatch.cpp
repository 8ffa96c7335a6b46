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
#include "engine/events/EventListener.h"
#include "engine/platform/Log.h"

namespace {

using HeldListeners = std::vector<tev::RefPtr<tev::EventListener>>;

// The listeners of `node` and everything below it that hear events now.
void CollectLiveListeners(const tev::EventDispatcher* events, const tev::Node* node,
                          HeldListeners& out) {
  for (tev::EventListener* listener : events->GetListenersForTarget(node)) {
    if (!listener->IsPaused()) out.emplace_back(listener);
  }
  for (const tev::Node* child : node->GetChildren()) CollectLiveListeners(events, child, out);
}

}  // namespace

// Only the listeners that were live are paused, and only they are resumed: a popup already
// open on the screen keeps what it paused beneath it.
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
    HeldListeners live;
    CollectLiveListeners(events, scene, live);
    for (const auto& listener : live)
      events->PauseEventListenersForTarget(listener->GetNode(), false);
    const auto resume = [events, live] {
      for (const auto& listener : live) {
        if (tev::Node* node = listener->GetNode())
          events->ResumeEventListenersForTarget(node, false);
      }
    };
    tev::Node* popup = matchPopupFactory(text, resume);
    if (popup == nullptr) {
      resume();  // no popup will close: the screen keeps its input
      return;
    }
    scene->AddChild(popup);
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

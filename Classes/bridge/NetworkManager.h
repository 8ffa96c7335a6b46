// The one path between the game and its host application. Outgoing, every message is a
// numbered call of the host's message method in one of three forms: four numbers, a text, or
// 32 bytes (codes and forms in HostProtocol.h). A host without that method makes every send a
// silent no-op.
//
// Incoming, the host calls the exported entry points (EntryPoints.h); the general one carries a
// lettered byte message that the bridge acts on itself and then hands to every listener. All of
// it runs on the frame-loop thread.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "bridge/HostProtocol.h"
#include "engine/base/Types.h"
#include "state/HostReports.h"
#include "state/TemplateSingleton.h"

namespace tev {
class Node;
class Ref;
}  // namespace tev

class NetworkManager : public TemplateSingleton<NetworkManager>, public HostReports {
 public:
  // A listener receives a message with its code's whole payload present (shorter ones never
  // reach it), read by its letter's row, and a zero after the last byte, so a text in it
  // always ends.
  using RefreshCallback = std::function<void(const HostProtocol::HostMessage& message)>;
  // Builds the matching popup for a match text; `close` is to be called when it closes itself.
  using MatchPopupFactory =
      std::function<tev::Node*(const std::string& text, std::function<void()> close)>;

  bool signedIn = false;
  bool enemyDisconnected = false;
  bool myRematch = false;
  bool enemyRematch = false;

  // The three wire forms, for any number.
  void SendInterMsg(int code, int a = 0, int b = 0, int c = 0);
  void SendInterMsg(int code, const std::string& text);
  // `data` must hold HostProtocol::kByteMessageSize readable bytes.
  void SendInterMsg(int code, const signed char* data);
  // A code of the protocol's table, in its row's form only: another does not compile.
  template <HostProtocol::MessageForm F, typename... A>
  void SendInterMsg(HostProtocol::OutgoingCode<F> code, A&&... payload) {
    static_assert(HostProtocol::FormCarries<F, A...>(),
                  "SendInterMsg: this code is sent in another form");
    SendInterMsg(code.value, std::forward<A>(payload)...);
  }

  // The operations of the protocol's codes, defined by their rows; SendMultiplay_MapIndex()
  // and SendGooglePlaySave() find their payload first.
  void SendMultiplay();
  // A fresh random map number for the match the host is setting up.
  void SendMultiplay_MapIndex();
  void SendMultiplay_MapIndex(int map);
  void SendGameStandby();
  void SendGameRemainBlock(int count);
  void SendGameRematch();
  void SendGameExit();
  void SendGameStartRematch();
  void SendUUID(const std::string& uuid) override;
  void SendAppName() override;
  void SendAppVersion() override;
  void SendSignIn();
  void SendSignOut();
  // The current user record, as the saved game of the game service.
  void SendGooglePlaySave() override;
  void SendGooglePlaySave(const std::string& data);
  void SendGooglePlayLoad();
  void SendCharge(int index);
  void SendReward();
  void SendInvatefriends();
  void SendInvates();
  void SendLeaderboards();
  void SendAchivements();
  void SendLeaderboardRecode(leaderboardType type, int value) override;
  void SendAchievementRecode(achievementType type, int value) override;
  void SendFacebook();
  void SendYoutube();
  void SendShare();
  void SendToastMessage(const std::string& text);
  void SendQuickToastMessage(const std::string& text);
  void SendReview(const std::string& id);
  void SendMoreGame();
  void SendHelp();

  // The host's lettered message of `length` bytes: the bridge's own action, then every
  // listener in ascending key order. Empty or short messages are dropped with one log line.
  void ReceiveInterMsg(const signed char* message, size_t length);
  // The first registration of a key wins; popping an unknown key does nothing.
  void PushRefreshCallback(tev::Ref* key, RefreshCallback callback);
  void PopRefreshCallback(tev::Ref* key);

  void ReceiveAppName(const std::string& name);
  void ReceiveAppVersion(const std::string& version);
  void ReceiveNation(const std::string& nation);
  void ReceiveContryCode(int code);
  void ReceiveLanguageCode(int code);
  void ReceiveSafeareaScale(tev::Vec2 scale);
  // Adopts the game service's saved game when its save count is higher than the player's.
  void ReceiveDataLoad(const std::string& text);
  // The store's price texts, "|" between them, into the price slots in order.
  void ReceiveInappList(const std::string& text);
  void ReceiveBuyInapp(int index);

  // Opens the matching popup over the running scene in the next action step.
  void ReceiveReadyMulti(const std::string& text);
  void SetMatchPopupFactory(MatchPopupFactory factory) { matchPopupFactory = std::move(factory); }
  // Role 0: a live opponent; role 1: none (a substitute plays). Sends message `c` inward.
  void ReceiveStartMulti(const std::string& text, int map, int role);
  // Back to the bottom scene with only its first two children.
  void ReceiveInvite();

  // Ads are driven by the ad helpers directly; these keep their call sites and do nothing.
  void SendInit() {}
  void SendShowMidAd() {}
  void SendHideMidAd() {}
  void SendShowBarAd() {}
  void SendHideBarAd() {}
  void SendFullAd() {}
  void SendRewardAd() {}

 private:
  // What the bridge itself does with a message before the listeners hear it.
  void ActOnMessage(const HostProtocol::HostMessage& message);
  void ReceiveEnemyRematch();
  void ReceiveSignIn(bool in);
  void ReceiveGold(int amount);
  void ReceiveReload();
  // Before start-up there is no record, and nothing may create, change or upload one: false,
  // with one log line naming `what` was ignored.
  static bool IsStartedUp(const std::string& what);
  void NotifyListeners(const HostProtocol::HostMessage& message);

  std::map<tev::Ref*, RefreshCallback> refreshCallbacks;
  MatchPopupFactory matchPopupFactory;
};

// Sends of the protocol's codes. As it stands every send is in its row's form and this builds;
// with WRONG_FORM set to a case, that one send is in another form and must not build.
#include <string>

#include "bridge/HostProtocol.h"
#include "bridge/NetworkManager.h"

namespace hp = HostProtocol;

void SendEachForm(NetworkManager* network, const std::string& text) {
  network->SendInterMsg(hp::kGameExit);
  network->SendInterMsg(hp::kGameRemainBlock, 3);
  network->SendInterMsg(hp::kLeaderboardRecode, leaderboardScore, 250);
  network->SendInterMsg(hp::kToastMessage, text);
  network->SendInterMsg(hp::kReview, "com.example.game");
#if WRONG_FORM == 1  // a text code with a number
  network->SendInterMsg(hp::kToastMessage, 3);
#elif WRONG_FORM == 2  // a numbers code with a text
  network->SendInterMsg(hp::kGameRemainBlock, text);
#elif WRONG_FORM == 3  // a text code without its text
  network->SendInterMsg(hp::kUUID);
#elif WRONG_FORM == 4  // four numbers
  network->SendInterMsg(hp::kGameRemainBlock, 1, 2, 3, 4);
#endif
}

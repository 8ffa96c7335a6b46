#include "bridge/NetworkManager.h"

#include <cstdint>
#include <vector>

#include "bridge/HostProtocol.h"
#include "engine/platform/Log.h"
#include "state/FileManager.h"
#include "state/MainManager.h"

namespace hp = HostProtocol;

namespace {

void CallHost(hp::MessageForm form, const std::vector<tev::JavaValue>& args) {
  if (auto method = hp::FindHostMethod(hp::MethodOfForm(form))) method->Call(args);
}

}  // namespace

void NetworkManager::SendInterMsg(int code, int a, int b, int c) {
  tev::Log("NetworkManager::JniMessage = %d %d %d %d", code, a, b, c);
  CallHost(hp::MessageForm::Numbers, {int32_t{code}, int32_t{a}, int32_t{b}, int32_t{c}});
}

void NetworkManager::SendInterMsg(int code, const std::string& text) {
  // The text may carry what a catalogue named (a store package).
  tev::Log("NetworkManager::JniMessage(String) = %d %s", code, tev::OutsideText(text).c_str());
  CallHost(hp::MessageForm::Text, {int32_t{code}, text});
}

void NetworkManager::SendInterMsg(int code, const signed char* data) {
  tev::Log("NetworkManager::JniMessage(Byte) = %d", code);
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  CallHost(hp::MessageForm::Bytes,
           {int32_t{code}, std::vector<uint8_t>(bytes, bytes + hp::kByteMessageSize)});
}

void NetworkManager::SendMultiplay() {
  SendInterMsg(hp::kMultiplay);
}

void NetworkManager::SendMultiplay_MapIndex() {
  SendInterMsg(hp::kMultiplayMapIndex, MainManager::GetInstance()->GetMultiMapRandomNum());
}

void NetworkManager::SendGameStandby() {
  SendInterMsg(hp::kGameStandby);
}
void NetworkManager::SendGameRemainBlock(int count) {
  SendInterMsg(hp::kGameRemainBlock, count);
}
void NetworkManager::SendGameRematch() {
  SendInterMsg(hp::kGameRematch);
}
void NetworkManager::SendGameExit() {
  SendInterMsg(hp::kGameExit);
}
void NetworkManager::SendGameStartRematch() {
  SendInterMsg(hp::kGameStartRematch);
}
void NetworkManager::SendUUID(const std::string& uuid) {
  SendInterMsg(hp::kUUID, uuid);
}
void NetworkManager::SendAppName() {
  SendInterMsg(hp::kAppName);
}
void NetworkManager::SendAppVersion() {
  SendInterMsg(hp::kAppVersion);
}
void NetworkManager::SendSignIn() {
  SendInterMsg(hp::kSignIn);
}
void NetworkManager::SendSignOut() {
  SendInterMsg(hp::kSignOut);
}

void NetworkManager::SendGooglePlaySave() {
  if (!IsStartedUp("upload")) return;
  SendGooglePlaySave(
      FileManager::GetInstance()->ParseUserFile_ToStr(MainManager::GetInstance()->GetUser()));
}

void NetworkManager::SendGooglePlaySave(const std::string& data) {
  SendInterMsg(hp::kGooglePlaySave, data);
}

void NetworkManager::SendGooglePlayLoad() {
  SendInterMsg(hp::kGooglePlayLoad);
}
void NetworkManager::SendCharge(int index) {
  SendInterMsg(hp::kCharge, index);
}
void NetworkManager::SendReward() {
  SendInterMsg(hp::kReward);
}
void NetworkManager::SendInvatefriends() {
  SendInterMsg(hp::kInvateFriends);
}
void NetworkManager::SendInvates() {
  SendInterMsg(hp::kInvates);
}
void NetworkManager::SendLeaderboards() {
  SendInterMsg(hp::kLeaderboards);
}
void NetworkManager::SendAchivements() {
  SendInterMsg(hp::kAchivements);
}

void NetworkManager::SendLeaderboardRecode(leaderboardType type, int value) {
  SendInterMsg(hp::kLeaderboardRecode, type, value);
}

void NetworkManager::SendAchievementRecode(achievementType type, int value) {
  SendInterMsg(hp::kAchievementRecode, type, value);
}

void NetworkManager::SendFacebook() {
  SendInterMsg(hp::kFacebook);
}
void NetworkManager::SendYoutube() {
  SendInterMsg(hp::kYoutube);
}
void NetworkManager::SendShare() {
  SendInterMsg(hp::kShare);
}
void NetworkManager::SendToastMessage(const std::string& text) {
  SendInterMsg(hp::kToastMessage, text);
}

void NetworkManager::SendQuickToastMessage(const std::string& text) {
  SendInterMsg(hp::kQuickToastMessage, text);
}

void NetworkManager::SendReview(const std::string& id) {
  SendInterMsg(hp::kReview, id);
}
void NetworkManager::SendMoreGame() {
  SendInterMsg(hp::kMoreGame);
}
void NetworkManager::SendHelp() {
  SendInterMsg(hp::kHelp);
}

#include "bridge/NetworkManager.h"

#include <cstdint>
#include <vector>

#include "engine/platform/JavaCall.h"
#include "engine/platform/Log.h"
#include "state/FileManager.h"
#include "state/MainManager.h"

namespace {

constexpr const char* kHostClass = "com/quenlar/tevalon/NetworkJNI";
constexpr const char* kHostMethod = "doJniMessage";

// Looks the method up on every send, as the host may come and go (and tests swap backends).
void CallHost(const char* signature, const std::vector<tev::JavaValue>& args) {
  if (auto method = tev::JavaCall::FindStaticMethod(kHostClass, kHostMethod, signature)) {
    method->Call(args);
  }
}

}  // namespace

void NetworkManager::SendInterMsg(int code, int a, int b, int c) {
  tev::Log("NetworkManager::JniMessage = %d %d %d %d", code, a, b, c);
  CallHost("(IIII)V", {int32_t{code}, int32_t{a}, int32_t{b}, int32_t{c}});
}

void NetworkManager::SendInterMsg(int code, const std::string& text) {
  tev::Log("NetworkManager::JniMessage(String) = %d %s", code, text.c_str());
  CallHost("(ILjava/lang/String;)V", {int32_t{code}, text});
}

void NetworkManager::SendInterMsg(int code, const signed char* data) {
  tev::Log("NetworkManager::JniMessage(Byte) = %d", code);
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  CallHost("(I[B)V", {int32_t{code}, std::vector<uint8_t>(bytes, bytes + kByteMessageSize)});
}

void NetworkManager::SendMultiplay() {
  SendInterMsg(kMultiplay);
}

void NetworkManager::SendMultiplay_MapIndex() {
  SendInterMsg(kMultiplayMapIndex, MainManager::GetInstance()->GetMultiMapRandomNum());
}

void NetworkManager::SendGameStandby() {
  SendInterMsg(kGameStandby);
}
void NetworkManager::SendGameRemainBlock(int count) {
  SendInterMsg(kGameRemainBlock, count);
}
void NetworkManager::SendGameRematch() {
  SendInterMsg(kGameRematch);
}
void NetworkManager::SendGameExit() {
  SendInterMsg(kGameExit);
}
void NetworkManager::SendGameStartRematch() {
  SendInterMsg(kGameStartRematch);
}
void NetworkManager::SendUUID(const std::string& uuid) {
  SendInterMsg(kUUID, uuid);
}
void NetworkManager::SendAppName() {
  SendInterMsg(kAppName);
}
void NetworkManager::SendAppVersion() {
  SendInterMsg(kAppVersion);
}
void NetworkManager::SendSignIn() {
  SendInterMsg(kSignIn);
}
void NetworkManager::SendSignOut() {
  SendInterMsg(kSignOut);
}

void NetworkManager::SendGooglePlaySave() {
  const UserInfo* user = MainManager::GetInstance()->GetUser();
  if (user != nullptr) SendGooglePlaySave(FileManager::GetInstance()->ParseUserFile_ToStr(user));
}

void NetworkManager::SendGooglePlaySave(const std::string& data) {
  SendInterMsg(kGooglePlaySave, data);
}

void NetworkManager::SendGooglePlayLoad() {
  SendInterMsg(kGooglePlayLoad);
}
void NetworkManager::SendCharge(int index) {
  SendInterMsg(kCharge, index);
}
void NetworkManager::SendReward() {
  SendInterMsg(kReward);
}
void NetworkManager::SendInvatefriends() {
  SendInterMsg(kInvateFriends);
}
void NetworkManager::SendInvates() {
  SendInterMsg(kInvates);
}
void NetworkManager::SendLeaderboards() {
  SendInterMsg(kLeaderboards);
}
void NetworkManager::SendAchivements() {
  SendInterMsg(kAchivements);
}

void NetworkManager::SendLeaderboardRecode(leaderboardType type, int value) {
  SendInterMsg(kLeaderboardRecode, type, value);
}

void NetworkManager::SendAchievementRecode(achievementType type, int value) {
  SendInterMsg(kAchievementRecode, type, value);
}

void NetworkManager::SendFacebook() {
  SendInterMsg(kFacebook);
}
void NetworkManager::SendYoutube() {
  SendInterMsg(kYoutube);
}
void NetworkManager::SendShare() {
  SendInterMsg(kShare);
}
void NetworkManager::SendToastMessage(const std::string& text) {
  SendInterMsg(kToastMessage, text);
}

void NetworkManager::SendQuickToastMessage(const std::string& text) {
  SendInterMsg(kQuickToastMessage, text);
}

void NetworkManager::SendReview(const std::string& id) {
  SendInterMsg(kReview, id);
}
void NetworkManager::SendMoreGame() {
  SendInterMsg(kMoreGame);
}
void NetworkManager::SendHelp() {
  SendInterMsg(kHelp);
}

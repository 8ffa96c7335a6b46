/*
 * Sends numbered messages to the host. The three plain SendInterMsg forms log the code, pack their
 * payload and meet in CallHost, which looks up the host method for the form and drops the message
 * when there is none. The operations generated from the code table go out through these forms, and
 * two overloads without parameters first fetch their payload from the game state.
 */
#include "bridge/NetworkManager.h"

#include <cstdint>
#include <vector>

#include "bridge/HostProtocol.h"
#include "bridge/ParameterList.h"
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
  // The bytes are copied into the vector before the call, bit patterns unchanged: -1 leaves as
  // 255.
  CallHost(hp::MessageForm::Bytes,
           {int32_t{code}, std::vector<uint8_t>(bytes, bytes + hp::kByteMessageSize)});
}

// Each operation of the table sends its code with its parameters as the payload.
#define TEVALON_SEND_OPERATION(id, code, operation, form, ...)                \
  void NetworkManager::operation(TEVALON_PARAMETERS(hp::Same, __VA_ARGS__)) { \
    SendInterMsg(hp::id __VA_OPT__(, ) TEVALON_ARGUMENTS(__VA_ARGS__));       \
  }
// Also defines the one-parameter overloads that the two methods below call.
TEVALON_HOST_CODES(TEVALON_SEND_OPERATION)
#undef TEVALON_SEND_OPERATION

void NetworkManager::SendMultiplay_MapIndex() {
  SendMultiplay_MapIndex(MainManager::GetInstance()->GetMultiMapRandomNum());
}

void NetworkManager::SendGooglePlaySave() {
  // Comes before GetUser(), as no record exists until start-up.
  if (!IsStartedUp("upload")) return;
  SendGooglePlaySave(
      FileManager::GetInstance()->ParseUserFile_ToStr(MainManager::GetInstance()->GetUser()));
}

// The host protocol: everything the game and its host application agree on, in one place.
// Nothing outside this file spells a message code, a message letter, a host class, method or
// JNI signature, or an entry point's name.
//
//   outgoing codes   numbered messages to the host's "doJniMessage", in one of three forms
//   incoming letters lettered byte messages from the host, each with its payload
//   host methods     the static Java methods the game looks up and calls
//   entry points     the native methods the host declares and the game's library exports
//
// To add one, add a row to its table below (TEVALON_HOST_CODES, TEVALON_HOST_LETTERS,
// TEVALON_HOST_METHODS or TEVALON_ENTRY_POINTS); its constant and its place in the matching
// list (kOutgoingMessages, kIncomingLetters, kHostMethods, kEntryPoints) follow from the row.
// A new host class is one constant next to the others. An entry point also needs its native
// action, of the row's name (bridge/entry/EntryPoints.h); its exported JNI function follows
// from the row. The tests hold the exported library and the Java test host against the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/platform/JavaCall.h"

namespace HostProtocol {

// ---- host classes

inline constexpr const char* kNetworkClass = "com/quenlar/tevalon/NetworkJNI";
inline constexpr const char* kRewardedVideoClass = "com/ads/RwdVdAdHelper";
inline constexpr const char* kInterstitialClass = "com/ads/InterstitialAdHelper";
inline constexpr const char* kGdprClass = "com/quenlar/util/GdprManager";
inline constexpr const char* kCrossClass = "com/quenlar/util/CrossManager";
inline constexpr const char* kMoreClass = "com/quenlar/util/MoreManager";

// ---- host methods: constant, class, method, JNI signature

struct HostMethod {
  const char* cls;
  const char* name;
  const char* signature;
};

#define TEVALON_HOST_METHODS(ROW)                                                    \
  ROW(kSendNumbers, kNetworkClass, "doJniMessage", "(IIII)V")                        \
  ROW(kSendText, kNetworkClass, "doJniMessage", "(ILjava/lang/String;)V")            \
  ROW(kSendBytes, kNetworkClass, "doJniMessage", "(I[B)V")                           \
  /* the offer's video: -1 for gold, 0 for an item */                                \
  ROW(kShowRewardedVideo, kRewardedVideoClass, "ShowAds", "(I)V")                    \
  ROW(kShowInterstitial, kInterstitialClass, "ShowAds", "()V")                       \
  ROW(kGdprGetCountry, kGdprClass, "gdpr_getCountry", "()Ljava/lang/String;")        \
  ROW(kCrossGetCountry, kCrossClass, "cross_getCountry", "()Ljava/lang/String;")     \
  ROW(kCrossGetLanguage, kCrossClass, "cross_getLanguage", "()Ljava/lang/String;")   \
  /* market code, package */                                                         \
  ROW(kCrossGoMarketApp, kCrossClass, "cross_goMarketApp", "(ILjava/lang/String;)V") \
  /* event name, JSON parameters */                                                  \
  ROW(kCrossSendAnalytics, kCrossClass, "cross_sendAnalytics",                       \
      "(Ljava/lang/String;Ljava/lang/String;)V")

#define TEVALON_HOST_METHOD_CONSTANT(id, cls, name, signature) \
  inline constexpr HostMethod id{cls, name, signature};
TEVALON_HOST_METHODS(TEVALON_HOST_METHOD_CONSTANT)
#undef TEVALON_HOST_METHOD_CONSTANT

#define TEVALON_HOST_METHOD_ITEM(id, cls, name, signature) id,
inline constexpr HostMethod kHostMethods[] = {TEVALON_HOST_METHODS(TEVALON_HOST_METHOD_ITEM)};
#undef TEVALON_HOST_METHOD_ITEM

// Looked up afresh on every call, as the host may come and go (and tests swap backends).
// Empty when the host has no such method.
std::optional<tev::JavaMethod> FindHostMethod(const HostMethod& method);
// Calls a method that answers a text; empty when the host has no such method or answers none.
std::string CallForText(const HostMethod& method);

// ---- outgoing codes: constant, code, operation of NetworkManager, form, and the C++ types of
// the operation's parameters, which become the message's payload in order (a, b, c of the
// numbers, or the text). NetworkManager's operations follow from the rows; a code is sent
// only in its row's form (NetworkManager::SendInterMsg).

enum class MessageForm {
  Numbers,  // code and three ints: kSendNumbers
  Text,     // code and a text: kSendText
  Bytes,    // code and kByteMessageSize bytes: kSendBytes
};
inline constexpr size_t kByteMessageSize = 32;

#define TEVALON_HOST_CODES(ROW)                                                     \
  ROW(kMultiplay, 20, SendMultiplay, Numbers)                                       \
  /* a map number drawn for the match */                                            \
  ROW(kMultiplayMapIndex, 21, SendMultiplay_MapIndex, Numbers, int)                 \
  ROW(kGameStandby, 22, SendGameStandby, Numbers)                                   \
  ROW(kGameRemainBlock, 23, SendGameRemainBlock, Numbers, int)                      \
  ROW(kGameRematch, 27, SendGameRematch, Numbers)                                   \
  ROW(kGameExit, 28, SendGameExit, Numbers)                                         \
  ROW(kGameStartRematch, 29, SendGameStartRematch, Numbers)                         \
  ROW(kUUID, 35, SendUUID, Text, const std::string&)                                \
  ROW(kAppName, 36, SendAppName, Numbers)                                           \
  ROW(kAppVersion, 37, SendAppVersion, Numbers)                                     \
  ROW(kSignIn, 40, SendSignIn, Numbers)                                             \
  ROW(kSignOut, 41, SendSignOut, Numbers)                                           \
  ROW(kGooglePlaySave, 42, SendGooglePlaySave, Text, const std::string&)            \
  ROW(kGooglePlayLoad, 43, SendGooglePlayLoad, Numbers)                             \
  ROW(kCharge, 51, SendCharge, Numbers, int)                                        \
  ROW(kReward, 53, SendReward, Numbers)                                             \
  ROW(kInvateFriends, 60, SendInvatefriends, Numbers)                               \
  ROW(kInvates, 61, SendInvates, Numbers)                                           \
  ROW(kLeaderboards, 70, SendLeaderboards, Numbers)                                 \
  ROW(kAchivements, 71, SendAchivements, Numbers)                                   \
  ROW(kLeaderboardRecode, 77, SendLeaderboardRecode, Numbers, leaderboardType, int) \
  ROW(kAchievementRecode, 78, SendAchievementRecode, Numbers, achievementType, int) \
  ROW(kFacebook, 90, SendFacebook, Numbers)                                         \
  ROW(kYoutube, 91, SendYoutube, Numbers)                                           \
  ROW(kShare, 92, SendShare, Numbers)                                               \
  ROW(kToastMessage, 93, SendToastMessage, Text, const std::string&)                \
  ROW(kQuickToastMessage, 94, SendQuickToastMessage, Text, const std::string&)      \
  ROW(kReview, 102, SendReview, Text, const std::string&)                           \
  ROW(kMoreGame, 103, SendMoreGame, Numbers)                                        \
  ROW(kHelp, 118, SendHelp, Numbers)

// A code of the table, of the form its row gives. It reads as its number, as the host sees
// it; only NetworkManager::SendInterMsg tells the forms apart.
template <MessageForm F>
struct OutgoingCode {
  int value;
  constexpr operator int() const { return value; }
};

#define TEVALON_HOST_CODE_CONSTANT(id, code, operation, form, ...) \
  inline constexpr OutgoingCode<MessageForm::form> id{code};
TEVALON_HOST_CODES(TEVALON_HOST_CODE_CONSTANT)
#undef TEVALON_HOST_CODE_CONSTANT

// What a message of the form carries after its code: up to three ints, one text, or the
// bytes.
template <MessageForm F, typename... A>
constexpr bool FormCarries() {
  if constexpr (F == MessageForm::Numbers) {
    return sizeof...(A) <= 3 && (std::is_convertible_v<A, int> && ...);
  } else if constexpr (F == MessageForm::Text) {
    return sizeof...(A) == 1 && (std::is_convertible_v<A, std::string> && ...);
  } else {
    return sizeof...(A) == 1 && (std::is_convertible_v<A, const signed char*> && ...);
  }
}

struct OutgoingMessage {
  int code;
  const char* operation;
  MessageForm form;
};

#define TEVALON_HOST_CODE_ITEM(id, code, operation, form, ...) \
  OutgoingMessage{id, #operation, MessageForm::form},
inline constexpr OutgoingMessage kOutgoingMessages[] = {TEVALON_HOST_CODES(TEVALON_HOST_CODE_ITEM)};
#undef TEVALON_HOST_CODE_ITEM

// The host method that carries messages of this form.
const HostMethod& MethodOfForm(MessageForm form);

// ---- incoming letters: constant, letter, the C++ type of the payload after the letter. The
// bridge reads each message's payload once, by its row, into a HostMessage for the listeners.

struct NoPayload {};
// Byte 1, then a text to its zero (it may be empty; the bridge's copy ends with a zero). The
// text lives in the message.
struct ByteAndText {
  signed char byte = 0;
  const char* text = "";
};

// The bytes a message of the payload holds, its letter included: a signed char is byte 1, an
// int32_t bytes 1-4, most significant first, each taken as unsigned.
template <typename T>
struct PayloadLength;
template <>
struct PayloadLength<NoPayload> : std::integral_constant<size_t, 1> {};
template <>
struct PayloadLength<signed char> : std::integral_constant<size_t, 2> {};
template <>
struct PayloadLength<int32_t> : std::integral_constant<size_t, 5> {};
template <>
struct PayloadLength<ByteAndText> : std::integral_constant<size_t, 2> {};

#define TEVALON_HOST_LETTERS(ROW)               \
  /* the opponent search needs no substitute */ \
  ROW(kStopWaiting, 'a', NoPayload)             \
  /* answered with kMultiplayMapIndex */        \
  ROW(kAskMapNumber, 'b', NoPayload)            \
  /* map number, match text */                  \
  ROW(kMatchStart, 'c', ByteAndText)            \
  /* the opponent's boxes on goals */           \
  ROW(kOpponentBoxes, 'e', int32_t)             \
  ROW(kOpponentRematch, 'i', NoPayload)         \
  ROW(kOpponentBack, 'j', NoPayload)            \
  ROW(kInvitation, 'n', NoPayload)              \
  /* non-zero: signed in */                     \
  ROW(kSignedIn, 'p', signed char)              \
  /* the user file changed */                   \
  ROW(kReloadUser, 'r', NoPayload)              \
  ROW(kUploadSave, 's', NoPayload)              \
  /* a match lost, or a stage to pause */       \
  ROW(kGameInterrupted, 't', NoPayload)         \
  ROW(kOpponentLeft, 'u', NoPayload)            \
  /* gold amount */                             \
  ROW(kGoldGranted, 'w', int32_t)               \
  /* zero while a full-screen ad plays */       \
  ROW(kSoundAllowed, 'x', signed char)          \
  /* product index */                           \
  ROW(kPurchase, 'z', signed char)

#define TEVALON_HOST_LETTER_ENUM(id, letter, payload) id = letter,
enum IncomingLetter : signed char { TEVALON_HOST_LETTERS(TEVALON_HOST_LETTER_ENUM) };
#undef TEVALON_HOST_LETTER_ENUM

// The payload type of a letter.
template <IncomingLetter L>
struct LetterPayload;
#define TEVALON_HOST_LETTER_PAYLOAD(id, letter, payload) \
  template <>                                            \
  struct LetterPayload<id> {                             \
    using type = payload;                                \
  };
TEVALON_HOST_LETTERS(TEVALON_HOST_LETTER_PAYLOAD)
#undef TEVALON_HOST_LETTER_PAYLOAD
template <IncomingLetter L>
using PayloadOf = typename LetterPayload<L>::type;

struct IncomingMessage {
  IncomingLetter letter;
  size_t length;  // PayloadLength of its payload
};

#define TEVALON_HOST_LETTER_ITEM(id, letter, payload) \
  IncomingMessage{id, PayloadLength<payload>::value},
inline constexpr IncomingMessage kIncomingLetters[] = {
    TEVALON_HOST_LETTERS(TEVALON_HOST_LETTER_ITEM)};
#undef TEVALON_HOST_LETTER_ITEM

// A message from the host as the bridge and its listeners get it: the bytes as received, with
// a zero after the last, and the payload its letter's row gives, read once.
class HostMessage {
 public:
  // `bytes` hold at least the RequiredMessageLength of their letter, then a zero; they must
  // outlive the message.
  explicit HostMessage(signed char* bytes);

  signed char Letter() const { return bytes_[0]; }
  signed char* Bytes() const { return bytes_; }
  // The payload when the message has letter L, else null.
  template <IncomingLetter L>
  const PayloadOf<L>* Get() const& {
    return bytes_[0] == L ? std::get_if<PayloadOf<L>>(&payload_) : nullptr;
  }
  // The payload lives in the message.
  template <IncomingLetter L>
  const PayloadOf<L>* Get() const&& = delete;

 private:
  signed char* bytes_;
  std::variant<NoPayload, signed char, int32_t, ByteAndText> payload_;
};

// A match start: the role given with kDoneGooPlayGameStart, and the map number that
// kMatchStart carries in its one signed byte, so never zero.
inline constexpr int kRoleLiveOpponent = 0;
inline constexpr int kRoleNoOpponent = 1;  // a substitute plays
inline constexpr int kLowestMatchMap = 1;
inline constexpr int kHighestMatchMap = 127;

// The bytes a message with this letter must carry, the letter included. Unknown letters carry
// nothing more.
size_t RequiredMessageLength(signed char letter);

// Messages as the host sends them.
std::vector<signed char> MessageWithByte(IncomingLetter letter, signed char value);
std::vector<signed char> MessageWithInt(IncomingLetter letter, int32_t value);
// With the text's terminating zero.
std::vector<signed char> MessageWithByteAndText(IncomingLetter letter, signed char value,
                                                std::string_view text);
// The four bytes of an integer payload, most significant first.
void AppendMessageInt(std::vector<signed char>& bytes, int32_t value);

// ---- entry points: constant, the host class as JNI names it ("_" for "/"), method, and the
// C++ types of the method's parameters. The JNI signature follows from the types; the exported
// function, the script's entry command and the fuzz target follow from the row
// (bridge/entry/EntryTable.h).

// A byte[] of the host: its bytes, pinned while the call runs, and their count (data may be
// null when the count is 0).
struct HostBytes {
  const signed char* data = nullptr;
  size_t size = 0;
};

#define TEVALON_ENTRY_POINTS(ROW)                                                                  \
  ROW(kDoneAppName, com_velmorastudio_tiloria_kivo_tevalon, doneAppName, std::string)              \
  ROW(kDoneAppVersion, com_velmorastudio_tiloria_kivo_tevalon, doneAppVersion, std::string)        \
  ROW(kDoneGooPlayNation, com_velmorastudio_tiloria_kivo_tevalon, doneGooPlayNation, std::string)  \
  ROW(kDoneCountryCode, com_velmorastudio_tiloria_kivo_tevalon, doneCountryCode, int)              \
  ROW(kDoneLangageCode, com_velmorastudio_tiloria_kivo_tevalon, doneLangageCode, int)              \
  ROW(kDoneGooPlaySavedgameLoad, com_velmorastudio_tiloria_kivo_tevalon, doneGooPlaySavedgameLoad, \
      std::string)                                                                                 \
  ROW(kDoneGooPlayMessage, com_velmorastudio_tiloria_kivo_tevalon, doneGooPlayMessage,             \
      HostProtocol::HostBytes)                                                                     \
  ROW(kDoneInappList, com_velmorastudio_tiloria_kivo_tevalon, doneInappList, std::string)          \
  ROW(kDoneGooPlayGameReady, com_velmorastudio_tiloria_kivo_tevalon, doneGooPlayGameReady,         \
      std::string)                                                                                 \
  /* match text, map number, role */                                                               \
  ROW(kDoneGooPlayGameStart, com_velmorastudio_tiloria_kivo_tevalon, doneGooPlayGameStart,         \
      std::string, int, int)                                                                       \
  ROW(kGoldRwdVdAdEnd, com_ads_RwdVdAdHelper, GoldRwdVdAdEnd)                                      \
  ROW(kItemRwdVdAdEnd, com_ads_RwdVdAdHelper, ItemRwdVdAdEnd)                                      \
  /* os key, picture extension, size key, kind, own package, catalogue address, orientation */     \
  ROW(kNativeCrossSet, com_quenlar_util_CrossManager, NativeCrossSet, std::string, std::string,    \
      std::string, int, std::string, std::string, int)                                             \
  /* os key, picture type, country, own package, catalogue address, screen, skip */                \
  ROW(kNativeMoreSet, com_quenlar_util_MoreManager, NativeMoreSet, std::string, std::string,       \
      std::string, std::string, std::string, int, int)                                             \
  /* a package installed on the device */                                                          \
  ROW(kNativeInstallPackage, com_quenlar_util_MoreManager, NativeInstallPackage, std::string)

struct EntryPoint {
  const char* cls;
  const char* name;
  const char* signature;
};

// The row of an entry point whose parameters have the C++ types P.
template <typename... P>
struct EntryRow : EntryPoint {};

// How JNI spells a parameter type.
template <typename T>
struct JniTypeCode;
template <>
struct JniTypeCode<int> {
  static constexpr std::string_view code = "I";
};
template <>
struct JniTypeCode<std::string> {
  static constexpr std::string_view code = "Ljava/lang/String;";
};
template <>
struct JniTypeCode<HostBytes> {
  static constexpr std::string_view code = "[B";
};

// A text made at compile time, zero-terminated.
template <size_t N>
struct FixedText {
  char text[N + 1] = {};
};

template <typename... P>
constexpr size_t JniSignatureSize() {
  return (std::string_view("()V").size() + ... + JniTypeCode<P>::code.size());
}

template <typename... P>
constexpr FixedText<JniSignatureSize<P...>()> MakeJniSignature() {
  FixedText<JniSignatureSize<P...>()> signature;
  size_t at = 0;
  const auto append = [&signature, &at](std::string_view part) {
    for (char c : part) signature.text[at++] = c;
  };
  append("(");
  (append(JniTypeCode<P>::code), ...);
  append(")V");
  return signature;
}

// "(Ljava/lang/String;II)V" for std::string, int, int: entry points answer nothing.
template <typename... P>
inline constexpr auto kJniSignature = MakeJniSignature<P...>();

// The class path of a JNI class name; the host's class names hold no "_" of their own.
template <size_t N>
constexpr FixedText<N - 1> JniClassPath(const char (&jniName)[N]) {
  FixedText<N - 1> path;
  for (size_t i = 0; i + 1 < N; ++i) path.text[i] = jniName[i] == '_' ? '/' : jniName[i];
  return path;
}

namespace entry_classes {
#define TEVALON_ENTRY_POINT_CLASS(id, cls, method, ...) \
  inline constexpr auto id = JniClassPath(#cls);
TEVALON_ENTRY_POINTS(TEVALON_ENTRY_POINT_CLASS)
#undef TEVALON_ENTRY_POINT_CLASS
}  // namespace entry_classes

#define TEVALON_ENTRY_POINT_CONSTANT(id, cls, method, ...) \
  inline constexpr EntryRow<__VA_ARGS__> id{               \
      {entry_classes::id.text, #method, kJniSignature<__VA_ARGS__>.text}};
TEVALON_ENTRY_POINTS(TEVALON_ENTRY_POINT_CONSTANT)
#undef TEVALON_ENTRY_POINT_CONSTANT

#define TEVALON_ENTRY_POINT_ITEM(id, cls, method, ...) id,
inline constexpr EntryPoint kEntryPoints[] = {TEVALON_ENTRY_POINTS(TEVALON_ENTRY_POINT_ITEM)};
#undef TEVALON_ENTRY_POINT_ITEM

// The name the library exports it under, after JNI's rules ("Java_" + class + "_" + method,
// "/" as "_", "_" as "_1").
std::string JniExportName(const EntryPoint& entry);

}  // namespace HostProtocol

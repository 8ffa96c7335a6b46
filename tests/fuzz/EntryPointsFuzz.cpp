// Every entry point of the host, as a session: the input is a run of calls, each a byte that
// picks the entry point of the protocol's table (or, one past the last, a wait), a byte of
// payload length and the payload, which holds the entry point's parameters in order (an int
// four bytes, most significant first, zeros past the end; a text the rest of the payload when
// it is the last parameter, else a length byte and its bytes; a message the rest), with two
// frames after each so the screens act on what they queued.
// Each session starts the game afresh on the main scene with the game's listeners live, so a
// session can open the matching popup, start a match, report the opponent and withdraw it.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "bridge/HostProtocol.h"
#include "bridge/entry/EntryTable.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

namespace hp = HostProtocol;

uint8_t ByteAt(std::string_view bytes, size_t at) {
  return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0;
}

// Takes one parameter off the front of `payload`.
template <typename T>
T TakeParameter(std::string_view& payload, bool last);

template <>
int TakeParameter(std::string_view& payload, bool) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | ByteAt(payload, i);
  payload.remove_prefix(std::min<size_t>(4, payload.size()));
  return static_cast<int>(value);
}

template <>
std::string TakeParameter(std::string_view& payload, bool last) {
  size_t length = payload.size();
  if (!last) {
    length = payload.empty() ? 0 : std::min<size_t>(ByteAt(payload, 0), payload.size() - 1);
    payload.remove_prefix(payload.empty() ? 0 : 1);
  }
  std::string text(payload.substr(0, length));
  payload.remove_prefix(length);
  return text;
}

template <>
hp::HostBytes TakeParameter(std::string_view& payload, bool) {
  const hp::HostBytes bytes{reinterpret_cast<const signed char*>(payload.data()), payload.size()};
  payload.remove_prefix(payload.size());
  return bytes;
}

template <typename... P, size_t... I>
void CallWith(EntryPoints::Action<P...> action, [[maybe_unused]] std::string_view payload,
              std::index_sequence<I...>) {
  // Braces take the parameters in order.
  const std::tuple<P...> values{TakeParameter<P>(payload, I + 1 == sizeof...(P))...};
  std::apply(action, values);
}

template <typename... P>
void CallWith(EntryPoints::Action<P...> action, std::string_view payload) {
  CallWith(action, payload, std::index_sequence_for<P...>());
}

void Call(uint8_t pick, std::string_view payload) {
  constexpr size_t kEntryCount = std::size(hp::kEntryPoints);
  const size_t entry = pick % (kEntryCount + 1);
  if (entry == kEntryCount) {  // no call: the host waits 4 frames for each unit of byte 0
    fuzz::StepGame(4 * ByteAt(payload, 0));
    return;
  }
  size_t index = 0;
  EntryPoints::ForEachEntryPoint([&](const hp::EntryPoint&, auto action) {
    if (index++ == entry) CallWith(action, payload);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  fuzz::RestartGame();
  std::string_view rest = fuzz::Text(data, size);
  while (rest.size() >= 2) {
    const size_t length = std::min<size_t>(ByteAt(rest, 1), rest.size() - 2);
    Call(ByteAt(rest, 0), rest.substr(2, length));
    rest.remove_prefix(2 + length);
    fuzz::StepGame(2);
  }
  fuzz::CheckUserFileReads();
  return 0;
}

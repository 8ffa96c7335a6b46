// A packet from the network as the match service and the desktop host decode it: an accepted
// message encodes to the same bytes, and its flag and name come out of the checks showable.
#include <algorithm>
#include <random>

#include "match/MatchNames.h"
#include "match/MatchWire.h"
#include "match/PlayerName.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  const auto message = tev::match::DecodeMatchMessage(data, size, nullptr);
  if (!message) return 0;
  const std::vector<uint8_t> again = tev::match::EncodeMatchMessage(*message);
  if (again.size() != size || !std::equal(again.begin(), again.end(), data))
    fuzz::Fail("an accepted message encodes to other bytes");
  std::mt19937 random(size);
  if (!tev::names::IsReadableName(tev::match::CheckName(message->name, random)))
    fuzz::Fail("a checked name cannot be shown");
  const std::string flag = tev::match::CheckFlag(message->flag);
  if (flag != tev::match::kNoFlag && flag != message->flag)
    fuzz::Fail("a checked flag is neither the sent one nor none");
  return 0;
}

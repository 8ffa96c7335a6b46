// What one instance of the match service reads from another through Redis: a message of its
// channel, which holds tickets when it is a pairing. What is accepted encodes to a text that
// decodes to the same message.
#include <string>

#include "matchd/InstanceMessage.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool Same(const tev::match::Ticket& a, const tev::match::Ticket& b) {
  return a.session == b.session && a.peer == b.peer && a.serial == b.serial &&
         a.instance == b.instance && a.address == b.address && a.flag == b.flag && a.name == b.name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BeginInput();
  const std::string text(fuzz::Text(data, size));
  const auto message = tev::match::DecodeInstanceMessage(text);
  if (!message) return 0;
  const auto again = tev::match::DecodeInstanceMessage(EncodeInstanceMessage(*message));
  if (!again) fuzz::Fail("an accepted message encodes to one that is refused");
  if (again->kind != message->kind || again->session != message->session ||
      again->to != message->to || again->serial != message->serial ||
      again->from != message->from || again->bytes != message->bytes ||
      !Same(again->first, message->first) || !Same(again->second, message->second)) {
    fuzz::Fail("an accepted message does not come back the same");
  }
  if (message->kind == tev::match::InstanceKind::Paired &&
      message->first.name.find('|') != std::string::npos) {
    fuzz::Fail("a bar inside a ticket's field");
  }
  return 0;
}

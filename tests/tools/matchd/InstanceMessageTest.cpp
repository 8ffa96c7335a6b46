/*
 * Checks the text form in which instances pass tickets and messages to each other: fields
 * separated by bars, encoded and decoded again. One test sends good values through both directions
 * and compares the fields; the other feeds the decoders texts with one thing wrong and expects
 * nothing back, not a partly filled result.
 */
#include "matchd/InstanceMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tev::match::DecodeInstanceMessage;
using tev::match::DecodeTicket;
using tev::match::EncodeInstanceMessage;
using tev::match::EncodeTicket;
using tev::match::InstanceKind;
using tev::match::InstanceMessage;
using tev::match::Ticket;

// The numbers differ so that swapped fields show up, and the name holds a space, which must
// survive.
const Ticket kTicket{12, 7, 345, "eu-1", "10.0.0.7", "kr", "Mina Kim"};

TEST(InstanceMessageTest, TicketsAndMessagesComeBackAsTheyWent) {
  const std::optional<Ticket> ticket = DecodeTicket(EncodeTicket(kTicket));
  ASSERT_TRUE(ticket);
  EXPECT_EQ(ticket->session, 12u);
  EXPECT_EQ(ticket->peer, 7u);
  EXPECT_EQ(ticket->serial, 345u);
  EXPECT_EQ(ticket->address, "10.0.0.7");
  EXPECT_EQ(ticket->name, "Mina Kim");

  InstanceMessage paired;
  paired.kind = InstanceKind::Paired;
  paired.first = kTicket;
  paired.second = kTicket;
  // A different address shows that the second ticket is read from its own fields; its colons must
  // not be taken for separators.
  paired.second.address = "::1";
  const auto pair = DecodeInstanceMessage(EncodeInstanceMessage(paired));
  ASSERT_TRUE(pair);
  EXPECT_EQ(pair->first.instance, "eu-1");
  EXPECT_EQ(pair->second.address, "::1");

  // A match message is bytes, bars and zeros included.
  InstanceMessage relayed;
  relayed.kind = InstanceKind::ToHost;
  relayed.session = 3;
  // This is 2^31 + 1, too large for a signed 32-bit number, so reading it as one would fail here.
  relayed.to = 2147483649u;
  relayed.serial = 9;
  relayed.from = 4;
  // The length is given because the text holds zeros; without it the string would end after the
  // "C".
  relayed.bytes = std::string("C\0\0|\x01", 5);
  const auto back = DecodeInstanceMessage(EncodeInstanceMessage(relayed));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->kind, InstanceKind::ToHost);
  EXPECT_EQ(back->to, 2147483649u);
  EXPECT_EQ(back->bytes, relayed.bytes);
}

TEST(InstanceMessageTest, AnythingThatDoesNotParseIsRefusedWhole) {
  const std::string ticket = EncodeTicket(kTicket);
  // The out-of-range entry has twenty nines, more than 64 bits can hold (about 1.8e19).
  const char* const bad[] = {
      "",
      "F",
      "Z|1|2|3|4|C",                     // no such kind
      "F|1|2|3|4|",                      // a match message without its bytes
      "g|1|2|3|4|C",                     // a leave carries none
      "U|1|x|3|0|",                      // not a number
      "U|1|2|3|",                        // a field short
      "F|99999999999999999999|2|3|4|C",  // out of range
      "P|1|2|3|eu|10.0.0.1|kr|A",        // one ticket
  };
  for (const char* text : bad) EXPECT_FALSE(DecodeInstanceMessage(text)) << text;
  // The first ticket is valid in these, so the refusal must come from what follows it. A space is
  // refused in the instance name though a player's name may hold one, and 4294967296 is 2^32, one
  // past the largest 32-bit peer.
  const std::string badPairs[] = {
      "P|" + ticket + "|" + ticket + "|more",  // a bar in the last name
      "P|" + ticket + "|" + "1|2|3|bad name|10.0.0.1|kr|A",
      "P|" + ticket + "|" + "1|2|3|eu|10.0.0.1; rm|kr|A",
      "P|" + ticket + "|" + "1|4294967296|3|eu|10.0.0.1|kr|A",  // no such peer
      "P|" + ticket + "|" + "1|2|3|eu|10.0.0.1||A",
  };
  for (const std::string& text : badPairs) EXPECT_FALSE(DecodeInstanceMessage(text)) << text;
  // The name is the last field, so a decoder that took the rest of the text as the name would
  // wrongly accept this.
  EXPECT_FALSE(DecodeTicket(ticket + "|extra"));
}

}  // namespace

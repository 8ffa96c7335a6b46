#include "match/MatchWire.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/MatchNames.h"
#include "match/PlayerName.h"

namespace {

using tev::match::DecodeMatchMessage;
using tev::match::EncodeMatchMessage;
using tev::match::MakeMessage;
using tev::match::MakeTextMessage;
using tev::match::MatchKind;
using tev::match::MatchMessage;

std::optional<MatchMessage> Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  return DecodeMatchMessage(bytes.data(), bytes.size(), error);
}

TEST(MatchWireTest, EveryKindComesBackAsSent) {
  const MatchMessage messages[] = {
      MakeTextMessage(MatchKind::Join, "kr", "Me"),
      MakeTextMessage(MatchKind::Paired, "jp", "\xED\x95\x9C\xEA\xB8\x80 name"),
      MakeTextMessage(MatchKind::Join, "", ""),
      MakeMessage(MatchKind::MapChoice, 25),
      MakeMessage(MatchKind::Start, 85),
      MakeMessage(MatchKind::Count, 0),
      MakeMessage(MatchKind::Count, 0x01020304),
      MakeMessage(MatchKind::StartRematch),
      MakeMessage(MatchKind::Leave),
      MakeMessage(MatchKind::Rematch),
      MakeMessage(MatchKind::MapRequest),
      MakeMessage(MatchKind::OpponentLeft),
  };
  for (const MatchMessage& sent : messages) {
    std::string error;
    const auto got = Decode(EncodeMatchMessage(sent), &error);
    ASSERT_TRUE(got.has_value()) << MatchKindName(sent.kind) << ": " << error;
    EXPECT_EQ(got->kind, sent.kind);
    EXPECT_EQ(got->number, sent.number) << MatchKindName(sent.kind);
    EXPECT_EQ(got->flag, sent.flag);
    EXPECT_EQ(got->name, sent.name);
  }
}

TEST(MatchWireTest, TheBytesAreTheDocumentedOnes) {
  EXPECT_EQ(EncodeMatchMessage(MakeMessage(MatchKind::Count, 300)),
            (std::vector<uint8_t>{'C', 0, 0, 1, 44}));
  EXPECT_EQ(EncodeMatchMessage(MakeTextMessage(MatchKind::Join, "kr", "Me")),
            (std::vector<uint8_t>{'J', 2, 'k', 'r', 2, 'M', 'e'}));
  EXPECT_EQ(EncodeMatchMessage(MakeMessage(MatchKind::Start, 40)), (std::vector<uint8_t>{'G', 40}));
  // A text longer than its length byte is cut, so the message stays well-formed.
  const auto longName =
      EncodeMatchMessage(MakeTextMessage(MatchKind::Join, "kr", std::string(300, 'a')));
  ASSERT_TRUE(Decode(longName, nullptr).has_value());
  EXPECT_EQ(Decode(longName, nullptr)->name.size(), 255u);
}

TEST(MatchWireTest, MalformedMessagesAreRefusedWithAReason) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "empty"},
      {"unknown kind", {'Z'}, "unknown kind"},
      {"host letter", {'e', 0, 0, 0, 1}, "unknown kind"},
      {"short count", {'C', 0, 0, 1}, "5 bytes"},
      {"long count", {'C', 0, 0, 0, 1, 0}, "5 bytes"},
      {"negative count", {'C', 0xFF, 0xFF, 0xFF, 0xFF}, "negative"},
      {"map 0", {'M', 0}, "map 0"},
      {"map 24", {'M', 24}, "map 24"},
      {"map 86", {'G', 86}, "map 86"},
      {"map 200", {'M', 200}, "map 200"},
      {"map without its byte", {'M'}, "2 bytes"},
      {"bare kind with a payload", {'L', 0}, "carries nothing"},
      {"join without texts", {'J'}, "texts"},
      {"flag past the end", {'J', 5, 'k', 'r'}, "texts"},
      {"name past the end", {'J', 2, 'k', 'r', 9, 'M'}, "texts"},
      {"bytes after the texts", {'J', 0, 0, 7}, "texts"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, &error).has_value()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(MatchNamesTest, OnlyCountryCodesOfTheTablesAreFlags) {
  using tev::match::CheckFlag;
  EXPECT_EQ(CheckFlag("kr"), "kr");
  EXPECT_EQ(CheckFlag("zw"), "zw");
  for (const char* bad : {"", "KR", "xx", "none", "kr|jp", "../kr", "kr ", "k"}) {
    EXPECT_EQ(CheckFlag(bad), "none") << bad;
  }
}

TEST(MatchNamesTest, ABadNameIsReplacedByAMadeUpOne) {
  std::mt19937 random(7);
  EXPECT_EQ(tev::match::CheckName("Me", random), "Me");
  const std::string madeUp = tev::match::CheckName("a|b", random);
  EXPECT_TRUE(tev::names::IsReadableName(madeUp)) << madeUp;
  EXPECT_NE(madeUp.find_first_of("0123456789"), std::string::npos) << madeUp;
}

}  // namespace

// JNI signatures the backend can call, and texts on their way to Java strings.
#include <gtest/gtest.h>

#include "host/JniSignature.h"
#include "host/Utf16.h"

namespace {

using tev::host::JniType;

// Checks the two conversions needed before a call can cross into Java: splitting a JNI signature
// into parameter and result types, and turning UTF-8 into the UTF-16 of Java strings. They treat
// bad input differently: a signature is refused as a whole, while a text keeps its good parts and
// gets U+FFFD for the bad ones.
TEST(JniSignatureTest, ParsesTheKindsTheGameCallsAndRefusesTheRest) {
  const struct {
    const char* signature;
    std::vector<JniType> parameters;
    JniType result;
  } good[] = {
      {"(IIII)V", {JniType::Int, JniType::Int, JniType::Int, JniType::Int}, JniType::Void},
      {"(ILjava/lang/String;)V", {JniType::Int, JniType::String}, JniType::Void},
      {"(I[B)V", {JniType::Int, JniType::Bytes}, JniType::Void},
      {"()Ljava/lang/String;", {}, JniType::String},
      {"(JZ)[B", {JniType::Long, JniType::Boolean}, JniType::Bytes},
      {"()I", {}, JniType::Int},
  };
  for (const auto& c : good) {
    const auto parsed = tev::host::ParseJniSignature(c.signature);
    // Stops here on a refused signature, since the lines below dereference the result.
    ASSERT_TRUE(parsed.has_value()) << c.signature;
    EXPECT_EQ(parsed->parameters, c.parameters) << c.signature;
    EXPECT_EQ(parsed->result, c.result) << c.signature;
  }
  // Among these are a missing result, an unclosed list, void as a parameter, text after the result
  // and a class name without its semicolon.
  for (const char* bad : {"", "V", "()", "(I", "(V)V", "(F)V", "(Ljava/lang/Object;)V", "()VV",
                          "([I)V", "(I)Ljava/lang/String"}) {
    EXPECT_FALSE(tev::host::ParseJniSignature(bad).has_value()) << bad;
  }
}

// Each bad byte gets its own U+FFFD, so four bytes above the range give four. The overlong C0 80
// is still accepted, because modified UTF-8 writes U+0000 that way.
TEST(Utf16Test, DecodesUtf8AndModifiedUtf8ReplacingBadBytes) {
  const struct {
    std::string text;
    std::u16string wide;
  } cases[] = {
      {"abc", u"abc"},
      {"\xED\x95\x9C", u"\uD55C"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xED\xA0\xBD\xED\xB8\x80", u"\U0001F600"},  // the same, as the VM writes it
      {std::string("\xC0\x80", 2), std::u16string(1, u'\0')},
      {"a\xFFz", u"a\uFFFDz"},
      {"\xC3", u"\uFFFD"},                                // cut short
      {"\xE2\x82", u"\uFFFD\uFFFD"},                      // cut short, two bytes left
      {"\xC1\xBF", u"\uFFFD\uFFFD"},                      // overlong
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(tev::host::Utf16FromUtf8(c.text), c.wide) << c.text;
}

}  // namespace

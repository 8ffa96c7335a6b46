// The protocol's table against what stands on either side of it: the payload readers and
// writers, the names the library exports, and the Java test host's declarations.
#include "bridge/HostProtocol.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "host/JniSignature.h"

namespace {

namespace hp = HostProtocol;
using Bytes = std::vector<signed char>;

// The bytes are signed, so -128 stands for 0x80, and 1 followed by 0x2C reads as 1 * 256 + 44 =
// 300. The last case has a negative byte in the middle: if its sign spread upwards, the result
// would not be 0x00800001.
TEST(HostProtocolTest, IntegersAreBigEndianWithUnsignedBytes) {
  const struct {
    Bytes message;
    int32_t value;
  } cases[] = {
      {{'w', 0, 0, 1, 0x2C}, 300},          {{'w', -1, -1, -1, -1}, -1},
      {{'e', 0x7F, -1, -1, -1}, INT32_MAX}, {{'e', -128, 0, 0, 0}, INT32_MIN},
      {{'w', 0, -128, 0, 1}, 0x00800001},
  };
  for (auto c : cases) {
    // The message is built from a bare pointer without a length, so the bytes must already be long
    // enough for their letter.
    const hp::HostMessage message(c.message.data());
    const int32_t* gold = message.Get<hp::kGoldGranted>();
    const int32_t* boxes = message.Get<hp::kOpponentBoxes>();
    // Each letter's payload, and no other.
    ASSERT_NE(gold == nullptr, boxes == nullptr) << c.value;
    // The assertion above ends the test unless exactly one pointer is set, so a null gold means
    // that boxes can be read.
    EXPECT_EQ(gold != nullptr ? *gold : *boxes, c.value);
    EXPECT_EQ(hp::MessageWithInt(static_cast<hp::IncomingLetter>(c.message[0]), c.value),
              c.message);
  }
}

TEST(HostProtocolTest, ByteAndTextPayloadsReadBackAsWritten) {
  // One letter, one byte, five characters and the closing zero make eight bytes.
  Bytes start = hp::MessageWithByteAndText(hp::kMatchStart, 40, "kr|Me");
  EXPECT_EQ(start, (Bytes{'c', 40, 'k', 'r', '|', 'M', 'e', 0}));
  const hp::HostMessage started(start.data());
  const hp::ByteAndText* match = started.Get<hp::kMatchStart>();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->byte, 40);
  EXPECT_STREQ(match->text, "kr|Me");
  // An empty text is still a payload: the reader returns a text of length zero, not null.
  Bytes empty = hp::MessageWithByteAndText(hp::kMatchStart, 1, "");
  const hp::HostMessage startedEmpty(empty.data());
  ASSERT_NE(startedEmpty.Get<hp::kMatchStart>(), nullptr);
  EXPECT_STREQ(startedEmpty.Get<hp::kMatchStart>()->text, "");

  // The payload byte is signed, so -1 comes back as -1 and not as 255.
  Bytes purchase = hp::MessageWithByte(hp::kPurchase, -1);
  EXPECT_EQ(purchase, (Bytes{'z', -1}));
  const hp::HostMessage bought(purchase.data());
  ASSERT_NE(bought.Get<hp::kPurchase>(), nullptr);
  EXPECT_EQ(*bought.Get<hp::kPurchase>(), -1);
  EXPECT_EQ(bought.Get<hp::kSoundAllowed>(), nullptr);
  EXPECT_EQ(bought.Get<hp::kMatchStart>(), nullptr);
}

TEST(HostProtocolTest, RequiredLengthFollowsThePayload) {
  // The wire values written out: the host sends exactly these.
  const std::map<char, size_t> lengths = {
      {'a', 1}, {'b', 1}, {'c', 2}, {'e', 5}, {'i', 1}, {'j', 1}, {'n', 1}, {'p', 2},
      {'r', 1}, {'s', 1}, {'t', 1}, {'u', 1}, {'w', 5}, {'x', 2}, {'z', 2},
  };
  // The loop finds table rows that the map lacks or sizes differently; the size comparison after
  // it finds letters that only the map has. For 'c' the two bytes are the letter and the map byte,
  // as the text's length is not counted.
  for (const hp::IncomingMessage& row : hp::kIncomingLetters) {
    const auto found = lengths.find(static_cast<char>(row.letter));
    ASSERT_NE(found, lengths.end()) << static_cast<char>(row.letter);
    EXPECT_EQ(hp::RequiredMessageLength(row.letter), found->second)
        << static_cast<char>(row.letter);
  }
  EXPECT_EQ(lengths.size(), std::size(hp::kIncomingLetters));
  // An unknown letter needs only itself, so the length check lets it through to the listeners.
  for (signed char unknown : {'q', 'A', '\0', '\x7f', '\x80'}) {
    EXPECT_EQ(hp::RequiredMessageLength(unknown), 1u);
  }
}

TEST(HostProtocolTest, TablesHoldEachRowOnceWithSignaturesTheHostUnderstands) {
  std::set<int> codes;
  for (const hp::OutgoingMessage& row : hp::kOutgoingMessages) {
    // The second member of the result of insert is false when the value was there already, which
    // is how every set in this test finds duplicates.
    EXPECT_TRUE(codes.insert(row.code).second) << row.operation;
  }
  std::set<signed char> letters;
  for (const hp::IncomingMessage& row : hp::kIncomingLetters) {
    EXPECT_TRUE(letters.insert(row.letter).second) << static_cast<char>(row.letter);
    EXPECT_TRUE(row.letter >= 'a' && row.letter <= 'z') << static_cast<char>(row.letter);
  }
  std::set<std::tuple<std::string, std::string, std::string>> methods;
  for (const hp::HostMethod& row : hp::kHostMethods) {
    // The key is class, name and signature together, so overloads of one method may each have a
    // row.
    EXPECT_TRUE(methods.emplace(row.cls, row.name, row.signature).second) << row.name;
    EXPECT_TRUE(tev::host::ParseJniSignature(row.signature)) << row.signature;
  }
  std::set<std::string> exports;
  for (const hp::EntryPoint& row : hp::kEntryPoints) {
    // Export names leave the signature out, so two entry points of one class that differ only in
    // their parameters would collide here.
    EXPECT_TRUE(exports.insert(hp::JniExportName(row)).second) << row.name;
    const auto signature = tev::host::ParseJniSignature(row.signature);
    // This has to stop the test on failure, because the next check dereferences the parsed
    // signature.
    ASSERT_TRUE(signature) << row.signature;
    EXPECT_EQ(signature->result, tev::host::JniType::Void) << row.name;
  }
}

TEST(HostProtocolTest, ExportNamesFollowJniMangling) {
  EXPECT_EQ(hp::JniExportName(hp::kDoneAppName),
            "Java_com_velmorastudio_tiloria_kivo_tevalon_doneAppName");
  EXPECT_EQ(hp::JniExportName(hp::kGoldRwdVdAdEnd), "Java_com_ads_RwdVdAdHelper_GoldRwdVdAdEnd");
  // A slash becomes an underscore, and an underscore already in a name becomes "_1". Without that
  // escape, "a/b" and "a_b" would export the same name.
  EXPECT_EQ(hp::JniExportName({"a/b_c", "d_e", "()V"}), "Java_a_b_1c_d_1e");
}

// The library the Java VM loads exports every entry point of the table under its JNI name.
TEST(HostProtocolTest, TheLibraryExportsEveryEntryPoint) {
  const std::string path = TEVALON_BINARY_DIR "/lib/libtevalon.so";
  // RTLD_LOCAL keeps the library's symbols out of later lookups by other libraries, so the names
  // are looked up through the handle.
  void* library = dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const hp::EntryPoint& row : hp::kEntryPoints) {
    EXPECT_NE(dlsym(library, hp::JniExportName(row).c_str()), nullptr) << hp::JniExportName(row);
  }
  // Left loaded: the game inside it keeps static objects that the process ends with.
}

// ---- the Java test host

struct JavaMethod {
  std::string name;
  std::string signature;
  bool native = false;
};

std::string JniTypeOfJava(const std::string& type) {
  static const std::map<std::string, std::string> types = {
      {"void", "V"},    {"int", "I"},     {"long", "J"},
      {"boolean", "Z"}, {"byte[]", "[B"}, {"String", "Ljava/lang/String;"},
  };
  const auto found = types.find(type);
  // A type outside the table gives a signature starting its part with "?", which cannot equal a
  // table row. A new Java type thus fails the comparison until it is added above.
  return found != types.end() ? found->second : "?" + type;
}

// Cuts the parameters at commas and keeps the first word of each: "int code, String text" with
// result "void" gives "(ILjava/lang/String;)V". A modifier such as final before the type would be
// taken for the type.
std::string SignatureOfJava(const std::string& parameters, const std::string& result) {
  std::string signature = "(";
  std::stringstream list(parameters);
  std::string parameter;
  while (std::getline(list, parameter, ',')) {
    std::stringstream words(parameter);
    std::string type;
    if (words >> type) signature += JniTypeOfJava(type);
  }
  return signature + ")" + JniTypeOfJava(result);
}

// The public static methods of every class of a package under tests/jvm, by class path.
std::map<std::string, std::vector<JavaMethod>> JavaHostClasses() {
  namespace fs = std::filesystem;
  // With multiline, ^ matches at the start of each line, so the package is found below a leading
  // comment too.
  static const std::regex kPackage(R"(^package ([\w.]+);)", std::regex::multiline);
  static const std::regex kClass(R"(public final class (\w+))");
  // The groups are native, result type, name and parameters. [^)]* also crosses line ends, so a
  // wrapped parameter list still matches, but the modifiers must stand in exactly this order.
  static const std::regex kMethod(R"(public static (native )?([\w\[\]]+) (\w+)\(([^)]*)\))");
  std::map<std::string, std::vector<JavaMethod>> classes;
  for (const auto& file : fs::recursive_directory_iterator(TEVALON_SOURCE_DIR "/tests/jvm")) {
    if (file.path().extension() != ".java") continue;
    std::ifstream in(file.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    std::smatch package, cls;
    if (!std::regex_search(source, package, kPackage) || !std::regex_search(source, cls, kClass)) {
      continue;  // the test programs themselves
    }
    std::string path = package[1].str() + "." + cls[1].str();
    std::replace(path.begin(), path.end(), '.', '/');
    // This creates the entry even if no method matches below, so a class without methods still
    // counts as declared.
    auto& methods = classes[path];
    for (std::sregex_iterator it(source.begin(), source.end(), kMethod), end; it != end; ++it) {
      const std::smatch& m = *it;
      methods.push_back({m[3].str(), SignatureOfJava(m[4].str(), m[2].str()), m[1].matched});
    }
  }
  return classes;
}

using MethodSet = std::set<std::pair<std::string, std::string>>;

TEST(HostProtocolTest, TheJavaTestHostDeclaresWhatTheTableSays) {
  const auto java = JavaHostClasses();
  ASSERT_FALSE(java.empty());
  // What Java declares, and what the table says a class that Java declares must hold.
  std::map<std::string, MethodSet> javaNatives, javaMethods, tableNatives, tableMethods;
  for (const auto& [cls, methods] : java) {
    for (const JavaMethod& m : methods) {
      (m.native ? javaNatives : javaMethods)[cls].emplace(m.name, m.signature);
    }
  }
  for (const hp::EntryPoint& row : hp::kEntryPoints) {
    EXPECT_TRUE(java.count(row.cls)) << "the Java host has no class " << row.cls;
    tableNatives[row.cls].emplace(row.name, row.signature);
  }
  for (const hp::HostMethod& row : hp::kHostMethods) {
    // Rows whose class the Java host does not declare are left out, so this test does not compare
    // them.
    if (java.count(row.cls)) tableMethods[row.cls].emplace(row.name, row.signature);
  }
  // Equal maps mean that neither side has a method the other lacks. A public static helper added
  // to one of these Java classes therefore fails the test unless the table lists it.
  EXPECT_EQ(javaNatives, tableNatives);
  EXPECT_EQ(javaMethods, tableMethods);
}

}  // namespace

// The recording host's JSON lines.
#include "host/HostCallLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/support/WritableFolder.h"

namespace {

// Checks the log that sits between the game and another Java backend, writing each static call as
// one JSON line. The first test fixes the format of a line for each kind of value, including
// escapes and bytes that are not valid UTF-8. The second sends calls through a log in front of a
// recording backend and compares the file with lines built by the same formatter, so it relies on
// the first for the format itself.
TEST(HostCallLineTest, EveryValueKindAsJson) {
  const struct {
    std::vector<tev::JavaValue> args;
    const char* json;
  } cases[] = {
      {{int32_t{23}, int32_t{-4}}, "[23,-4]"},
      {{int64_t{1} << 40, true, tev::JavaValue()}, "[1099511627776,true,null]"},
      {{std::string("say \"hi\"\n\\")}, R"(["say \"hi\"\n\\"])"},
      {{std::string("\xED\x95\x9C\xF0\x9F\x98\x80")}, "[\"\xED\x95\x9C\xF0\x9F\x98\x80\"]"},
      // A bad byte, and a surrogate pair as the VM's modified UTF-8 writes it.
      {{std::string("a\xFFz"), std::string("\xED\xA0\xBD\xED\xB8\x80")},
       "[\"a\xEF\xBF\xBDz\",\"\xF0\x9F\x98\x80\"]"},
      {{std::string("\xED\xA0\xBD")}, "[\"\xEF\xBF\xBD\"]"},  // a lone surrogate
      {{std::vector<uint8_t>{0, 255, 7}}, "[[0,255,7]]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tev::host::HostCallLine("com/x/Y", "m", "(I)V", c.args),
              std::string(R"({"class":"com/x/Y","method":"m","signature":"(I)V","args":)") +
                  c.json + "}");
  }
}

TEST(HostCallLogTest, WritesALinePerCallAndPassesItOn) {
  tev::RecordingJavaBackend host;
  // The 9 can only come from this backend, so getting it back through the log proves the call was
  // passed on.
  host.Declare("com/x/Y", "m", "(I)I", int32_t{9});
  // Not the shared temporary folder: other builds may run this test at the same time.
  const std::string path = UseFreshWritableFolder() + "host-call-log.jsonl";
  std::string error;
  auto log = tev::host::HostCallLog::Open(path, &host, &error);
  ASSERT_NE(log, nullptr) << error;
  EXPECT_TRUE(log->HasStaticMethod("com/x/Y", "m", "(I)I"));
  EXPECT_FALSE(log->HasStaticMethod("com/x/Y", "other", "()V"));
  EXPECT_EQ(log->CallStatic("com/x/Y", "m", "(I)I", {int32_t{1}}), tev::JavaValue(int32_t{9}));
  log->CallStatic("com/x/Y", "m", "(I)I", {int32_t{2}});
  // The two HasStaticMethod questions are not counted as calls, and they leave no line in the file
  // either.
  EXPECT_EQ(host.Calls().size(), 2u);

  // The log is still open here, so a line must have reached the file by the time its call returns.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), tev::host::HostCallLine("com/x/Y", "m", "(I)I", {int32_t{1}}) + "\n" +
                            tev::host::HostCallLine("com/x/Y", "m", "(I)I", {int32_t{2}}) + "\n");
  // Closes the file before it is removed, as some platforms refuse to delete an open one.
  log.reset();
  std::remove(path.c_str());

  EXPECT_EQ(tev::host::HostCallLog::Open("/nonexistent/folder/log", &host, &error), nullptr);
  EXPECT_NE(error.find("cannot write /nonexistent/folder/log"), std::string::npos);
}

}  // namespace

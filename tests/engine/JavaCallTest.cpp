/*
 * Runs calls to static Java methods against a recording backend, with no Java machine behind them.
 * A case declares methods by class, name and signature, looks them up, calls them and then reads
 * the backend's record. The backend is set for the whole process, so the fixture installs its own
 * before each case and takes it out again before that object is destroyed.
 */
#include "engine/platform/JavaCall.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace tev {
namespace {

const std::string kBridge = "com/example/Host";

class JavaCallTest : public ::testing::Test {
 protected:
  void SetUp() override { JavaCall::SetBackend(&backend_); }
  void TearDown() override { JavaCall::SetBackend(nullptr); }
  RecordingJavaBackend backend_;
};

TEST_F(JavaCallTest, LookUpNeedsClassNameAndSignatureToMatch) {
  backend_.Declare(kBridge, "send", "(IIII)V");
  EXPECT_TRUE(JavaCall::FindStaticMethod(kBridge, "send", "(IIII)V"));
  // The same class and name with other parameters is a different method, as overloads are in Java.
  EXPECT_FALSE(JavaCall::FindStaticMethod(kBridge, "send", "(ILjava/lang/String;)V"));
  EXPECT_FALSE(JavaCall::FindStaticMethod("com/example/Ads", "send", "(IIII)V"));
  backend_.Undeclare(kBridge, "send", "(IIII)V");
  EXPECT_FALSE(JavaCall::FindStaticMethod(kBridge, "send", "(IIII)V"));
}

TEST_F(JavaCallTest, NoBackendMeansNotFound) {
  backend_.Declare(kBridge, "send", "(IIII)V");
  // The declaration still stands in the fixture's backend, so the failed look-up is due to the
  // missing backend alone.
  JavaCall::SetBackend(nullptr);
  EXPECT_FALSE(JavaCall::FindStaticMethod(kBridge, "send", "(IIII)V"));
}

TEST_F(JavaCallTest, CallsAreRecordedWithTheirArgumentsAndAnswered) {
  backend_.Declare("com/example/Consent", "country", "()Ljava/lang/String;", std::string("kr"));
  backend_.Declare(kBridge, "send", "(I[B)V");
  const auto country =
      JavaCall::FindStaticMethod("com/example/Consent", "country", "()Ljava/lang/String;");
  ASSERT_TRUE(country);
  EXPECT_EQ(country->Call(), JavaValue(std::string("kr")));

  // The closing zero shows that the bytes travel with their length and are not cut like a C
  // string.
  const std::vector<uint8_t> save = {'{', '}', 0};
  JavaCall::FindStaticMethod(kBridge, "send", "(I[B)V")->Call({int32_t{7}, save});
  // The record covers both methods; CallsTo then picks out those with the given name.
  ASSERT_EQ(backend_.Calls().size(), 2u);
  const auto sends = backend_.CallsTo("send");
  ASSERT_EQ(sends.size(), 1u);
  EXPECT_EQ(sends[0].args, (std::vector<JavaValue>{int32_t{7}, save}));
  EXPECT_FALSE(sends[0].threw);
}

TEST_F(JavaCallTest, AThrowingMethodAnswersVoidAndIsLogged) {
  backend_.DeclareThrowing("com/example/Ads", "show", "(I)V");
  LogCapture log;
  const auto method = JavaCall::FindStaticMethod("com/example/Ads", "show", "(I)V");
  ASSERT_TRUE(method);
  // The caller gets an empty value instead of an exception; the failure shows in the record and
  // the log.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(method->Call({int32_t{-1}})));
  ASSERT_EQ(backend_.Calls().size(), 1u);
  EXPECT_TRUE(backend_.Calls()[0].threw);
  EXPECT_TRUE(log.Contains("exception in com/example/Ads.show(I)V"));
}

TEST_F(JavaCallTest, HandlerMayReenterTheBackend) {
  // A host that answers at once calls back into the game, which calls the host again.
  int depth = 0;
  backend_.DeclareHandler(kBridge, "send", "(IIII)V", [&](const auto& args) {
    if (++depth == 1) {
      // Adds a method while a call to another is still under way, so the backend must cope with
      // its table changing during a handler. The depth check ends the recursion at the second
      // call.
      backend_.Declare(kBridge, "late", "()V");
      JavaCall::FindStaticMethod(kBridge, "send", "(IIII)V")->Call(args);
    }
    return JavaValue(true);
  });
  EXPECT_EQ(JavaCall::FindStaticMethod(kBridge, "send", "(IIII)V")->Call({int32_t{1}}),
            JavaValue(true));
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(backend_.Calls().size(), 2u);
}

}  // namespace
}  // namespace tev

// The native functions the host declares: one per row of the protocol's entry points, under
// its JNI name. Each turns the host's values into native ones (texts copied, a byte[] pinned
// until the call returns) and runs the row's native action (EntryTable.h).
#include <jni.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bridge/JniValues.h"
#include "bridge/entry/EntryTable.h"

namespace {

// What a call from Java holds until it returns: the arrays it pinned.
class JavaArguments {
 public:
  explicit JavaArguments(JNIEnv* env) : env_(env) {}
  JavaArguments(const JavaArguments&) = delete;
  JavaArguments& operator=(const JavaArguments&) = delete;
  ~JavaArguments() {
    for (const auto& [array, bytes] : pinned_) env_->ReleaseByteArrayElements(array, bytes, 0);
  }

  std::string Read(jstring text) { return TextFromJava(env_, text); }
  int Read(jint number) { return number; }
  // A null array is no bytes; one that cannot be pinned fails the call.
  HostProtocol::HostBytes Read(jbyteArray array) {
    if (array == nullptr) return {};
    const jsize length = env_->GetArrayLength(array);
    jbyte* bytes = env_->GetByteArrayElements(array, nullptr);
    if (bytes == nullptr) {
      ClearJavaException(env_, "GetByteArrayElements");
      failed_ = true;
      return {};
    }
    pinned_.emplace_back(array, bytes);
    return {bytes, static_cast<size_t>(length)};
  }

  bool Failed() const { return failed_; }

 private:
  JNIEnv* env_;
  std::vector<std::pair<jbyteArray, jbyte*>> pinned_;
  bool failed_ = false;
};

// The JNI type a parameter of the row arrives as.
template <typename T>
struct JniTypeOf;
template <>
struct JniTypeOf<std::string> {
  using type = jstring;
};
template <>
struct JniTypeOf<int> {
  using type = jint;
};
template <>
struct JniTypeOf<HostProtocol::HostBytes> {
  using type = jbyteArray;
};
template <typename T>
using Jni = typename JniTypeOf<T>::type;

template <typename... P>
void RunFromJava(JNIEnv* env, EntryPoints::Action<P...> action, Jni<P>... values) {
  JavaArguments call(env);
  // Braces read the values in order.
  const std::tuple<P...> native{call.Read(values)...};
  if (!call.Failed()) std::apply(action, native);
}

}  // namespace

// The parameters of a row's exported function, named p0, p1, ..., and the same names as
// arguments, each with a comma before it; up to eight.
#define TEVALON_JNI_COUNT(...) \
  TEVALON_JNI_COUNT_OF(__VA_ARGS__ __VA_OPT__(, ) 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define TEVALON_JNI_COUNT_OF(t1, t2, t3, t4, t5, t6, t7, t8, n, ...) n
#define TEVALON_JNI_JOIN(a, b) TEVALON_JNI_JOIN_NOW(a, b)
#define TEVALON_JNI_JOIN_NOW(a, b) a##b
#define TEVALON_JNI_PARAMETERS(...) \
  TEVALON_JNI_JOIN(TEVALON_JNI_PARAMETERS_, TEVALON_JNI_COUNT(__VA_ARGS__))(__VA_ARGS__)
#define TEVALON_JNI_PARAMETERS_0()
#define TEVALON_JNI_PARAMETERS_1(a) , Jni<a> p0
#define TEVALON_JNI_PARAMETERS_2(a, b) TEVALON_JNI_PARAMETERS_1(a), Jni<b> p1
#define TEVALON_JNI_PARAMETERS_3(a, b, c) TEVALON_JNI_PARAMETERS_2(a, b), Jni<c> p2
#define TEVALON_JNI_PARAMETERS_4(a, b, c, d) TEVALON_JNI_PARAMETERS_3(a, b, c), Jni<d> p3
#define TEVALON_JNI_PARAMETERS_5(a, b, c, d, e) TEVALON_JNI_PARAMETERS_4(a, b, c, d), Jni<e> p4
#define TEVALON_JNI_PARAMETERS_6(a, b, c, d, e, f) \
  TEVALON_JNI_PARAMETERS_5(a, b, c, d, e), Jni<f> p5
#define TEVALON_JNI_PARAMETERS_7(a, b, c, d, e, f, g) \
  TEVALON_JNI_PARAMETERS_6(a, b, c, d, e, f), Jni<g> p6
#define TEVALON_JNI_PARAMETERS_8(a, b, c, d, e, f, g, h) \
  TEVALON_JNI_PARAMETERS_7(a, b, c, d, e, f, g), Jni<h> p7
#define TEVALON_JNI_ARGUMENTS(...) \
  TEVALON_JNI_JOIN(TEVALON_JNI_ARGUMENTS_, TEVALON_JNI_COUNT(__VA_ARGS__))
#define TEVALON_JNI_ARGUMENTS_0
#define TEVALON_JNI_ARGUMENTS_1 , p0
#define TEVALON_JNI_ARGUMENTS_2 TEVALON_JNI_ARGUMENTS_1, p1
#define TEVALON_JNI_ARGUMENTS_3 TEVALON_JNI_ARGUMENTS_2, p2
#define TEVALON_JNI_ARGUMENTS_4 TEVALON_JNI_ARGUMENTS_3, p3
#define TEVALON_JNI_ARGUMENTS_5 TEVALON_JNI_ARGUMENTS_4, p4
#define TEVALON_JNI_ARGUMENTS_6 TEVALON_JNI_ARGUMENTS_5, p5
#define TEVALON_JNI_ARGUMENTS_7 TEVALON_JNI_ARGUMENTS_6, p6
#define TEVALON_JNI_ARGUMENTS_8 TEVALON_JNI_ARGUMENTS_7, p7

extern "C" {

#define TEVALON_JNI_EXPORT(id, cls, method, ...)                                             \
  JNIEXPORT void JNICALL Java_##cls##_##method(JNIEnv* env,                                  \
                                               jclass TEVALON_JNI_PARAMETERS(__VA_ARGS__)) { \
    RunFromJava(env, EntryPoints::Actions::id TEVALON_JNI_ARGUMENTS(__VA_ARGS__));           \
  }
TEVALON_ENTRY_POINTS(TEVALON_JNI_EXPORT)
#undef TEVALON_JNI_EXPORT

}  // extern "C"

// The native functions the host declares: one per row of the protocol's entry points, under
// its JNI name. Each turns the host's values into native ones (texts copied, a byte[] pinned
// until the call returns) and runs the row's native action (EntryTable.h).
#include <jni.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bridge/JniValues.h"
#include "bridge/ParameterList.h"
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

extern "C" {

#define TEVALON_JNI_EXPORT(id, cls, method, ...)                                              \
  JNIEXPORT void JNICALL Java_##cls##_##method(                                               \
      JNIEnv* env, jclass __VA_OPT__(, ) TEVALON_PARAMETERS(Jni, __VA_ARGS__)) {              \
    RunFromJava(env, EntryPoints::Actions::id __VA_OPT__(, ) TEVALON_ARGUMENTS(__VA_ARGS__)); \
  }
TEVALON_ENTRY_POINTS(TEVALON_JNI_EXPORT)
#undef TEVALON_JNI_EXPORT

}  // extern "C"

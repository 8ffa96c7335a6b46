/*
 * Calls static Java methods through JNI, turning C++ values into Java ones and back. CallStatic
 * parses the signature, gets the thread's env, lets Resolve find class and method, converts the
 * arguments, makes the call and converts the result. Resolve and FindClass keep what they found in
 * methods_ and classes_, and the global class references held there keep the cached method IDs
 * valid. A call that fails comes back as a default JavaValue, with the Java exception cleared.
 */
#include "host/jni/JniJavaBackend.h"

#include <algorithm>
#include <climits>

#include "bridge/JniValues.h"
#include "engine/platform/Log.h"
#include "host/JniSignature.h"
#include "host/Utf16.h"

namespace tev::host {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

// Detaches a thread that the backend attached, when the thread ends.
struct ThreadDetacher {
  // Null until Env() attaches this thread, so a thread that was attached elsewhere is not detached
  // here.
  JavaVM* vm = nullptr;
  ~ThreadDetacher() {
    if (vm != nullptr) vm->DetachCurrentThread();
  }
};
thread_local ThreadDetacher t_detacher;

std::string Describe(const std::string& cls, const std::string& name,
                     const std::string& signature) {
  return cls + "." + name + signature;
}

// False when the value does not fit the parameter type (or the VM is out of memory).
bool ToJava(JNIEnv* env, JniType type, const JavaValue& value, jvalue* out) {
  switch (type) {
    case JniType::Int:
      if (const auto* number = std::get_if<int32_t>(&value)) {
        out->i = *number;
        return true;
      }
      return false;
    case JniType::Long:
      if (const auto* number = std::get_if<int64_t>(&value)) {
        out->j = *number;
        return true;
      }
      // A Long parameter also takes a 32-bit value, which widens without loss; the reverse is
      // refused above.
      if (const auto* number = std::get_if<int32_t>(&value)) {
        out->j = *number;
        return true;
      }
      return false;
    case JniType::Boolean:
      if (const auto* flag = std::get_if<bool>(&value)) {
        out->z = *flag ? JNI_TRUE : JNI_FALSE;
        return true;
      }
      return false;
    case JniType::String:
      if (const auto* text = std::get_if<std::string>(&value)) {
        const std::u16string wide = Utf16FromUtf8(*text);
        // The VM counts lengths in a signed 32-bit jsize; a larger size would not survive the
        // cast.
        if (wide.size() > INT_MAX) return false;
        out->l = env->NewString(reinterpret_cast<const jchar*>(wide.data()),
                                static_cast<jsize>(wide.size()));
        // Null means the VM ran out of memory and has an exception pending, which CallStatic
        // clears.
        return out->l != nullptr;
      }
      return false;
    case JniType::Bytes:
      if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value)) {
        if (bytes->size() > INT_MAX) return false;
        const auto length = static_cast<jsize>(bytes->size());
        jbyteArray array = env->NewByteArray(length);
        if (array == nullptr) return false;
        env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte*>(bytes->data()));
        out->l = array;
        return true;
      }
      return false;
    case JniType::Void:
      return false;
  }
  return false;
}

JavaValue FromJavaObject(JNIEnv* env, JniType type, jobject object) {
  if (type == JniType::String) return TextFromJava(env, static_cast<jstring>(object));
  std::vector<uint8_t> bytes;
  // A null array and an empty one both become an empty byte vector.
  if (object != nullptr) {
    auto array = static_cast<jbyteArray>(object);
    bytes.resize(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                            reinterpret_cast<jbyte*>(bytes.data()));
  }
  return bytes;
}

}  // namespace

// Keeps the context class loader of the constructing thread, because FindClass on a thread
// attached from native code sees only the system class loader and may miss the host's classes.
JniJavaBackend::JniJavaBackend(JavaVM* vm) : vm_(vm) {
  JNIEnv* env = Env();
  if (env == nullptr) return;
  // Thread.currentThread().getContextClassLoader(), each step checked.
  jclass threadClass = env->FindClass("java/lang/Thread");
  jclass loaderClass = threadClass != nullptr ? env->FindClass("java/lang/ClassLoader") : nullptr;
  jmethodID current = nullptr;
  jmethodID getLoader = nullptr;
  if (loaderClass != nullptr) {
    current = env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    getLoader = env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    loadClass_ =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  }
  jobject thread = nullptr;
  if (current != nullptr && getLoader != nullptr && loadClass_ != nullptr) {
    thread = env->CallStaticObjectMethod(threadClass, current);
  }
  jobject loader = nullptr;
  // The exception check stands first so that it runs even when thread is null, as after a failed
  // look-up.
  if (!ClearJavaException(env, "the class loader look-up") && thread != nullptr) {
    loader = env->CallObjectMethod(thread, getLoader);
    if (ClearJavaException(env, "the class loader look-up")) loader = nullptr;
  }
  // Local references belong to this thread and are deleted below; the global one outlives them and
  // works on other threads.
  if (loader != nullptr) classLoader_ = env->NewGlobalRef(loader);
  if (classLoader_ == nullptr) Log("JavaCall : no class loader, host classes found by FindClass");
  env->DeleteLocalRef(loader);
  env->DeleteLocalRef(thread);
  env->DeleteLocalRef(loaderClass);
  env->DeleteLocalRef(threadClass);
}

// A thread the VM no longer knows leaves the references to the VM.
JniJavaBackend::~JniJavaBackend() {
  JNIEnv* env = nullptr;
  // GetEnv is asked directly, since Env() would attach the thread just for the clean-up.
  if (vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) return;
  for (const auto& entry : classes_) env->DeleteGlobalRef(entry.second);
  if (classLoader_ != nullptr) env->DeleteGlobalRef(classLoader_);
}

JNIEnv* JniJavaBackend::Env() {
  JNIEnv* env = nullptr;
  const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
  if (state == JNI_OK) return env;
  if (state == JNI_EDETACHED &&
      vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
    t_detacher.vm = vm_;
    return env;
  }
  Log("JavaCall : this thread cannot reach the Java VM");
  return nullptr;
}

// Returns a global reference owned by classes_, which the caller must not delete. Only classes
// that were found are cached, so a missing one is looked up again each time.
jclass JniJavaBackend::FindClass(JNIEnv* env, const std::string& cls) {
  const auto cached = classes_.find(cls);
  if (cached != classes_.end()) return cached->second;
  jobject local = nullptr;
  if (classLoader_ != nullptr) {
    std::string dotted = cls;
    // loadClass wants dots where FindClass wants slashes: "java/lang/Thread" becomes
    // "java.lang.Thread".
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    jstring name = env->NewStringUTF(dotted.c_str());
    if (name != nullptr) local = env->CallObjectMethod(classLoader_, loadClass_, name);
    env->DeleteLocalRef(name);
  } else {
    local = env->FindClass(cls.c_str());
  }
  // A missing class is an answer, not a fault: the look-up says "not found".
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    local = nullptr;
  }
  if (local == nullptr) return nullptr;
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  // Freed by hand because CallStatic opens its local frame only after the look-up; on a native
  // thread such references would pile up.
  env->DeleteLocalRef(local);
  if (global != nullptr) classes_.emplace(cls, global);
  return global;
}

bool JniJavaBackend::Resolve(JNIEnv* env, const Key& key, Target* target) {
  const auto cached = methods_.find(key);
  if (cached != methods_.end()) {
    *target = cached->second;
    return true;
  }
  const auto& [cls, name, signature] = key;
  jclass found = FindClass(env, cls);
  if (found == nullptr) return false;
  jmethodID method = env->GetStaticMethodID(found, name.c_str(), signature.c_str());
  // An unknown method raises NoSuchMethodError, which has to be cleared before further JNI calls.
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    method = nullptr;
  }
  if (method == nullptr) return false;
  *target = Target{found, method};
  methods_.emplace(key, *target);
  return true;
}

bool JniJavaBackend::HasStaticMethod(const std::string& cls, const std::string& name,
                                     const std::string& signature) {
  // CallStatic needs the parsed types to convert values, so a method it could not call is reported
  // as missing even if the class has it.
  if (!ParseJniSignature(signature)) {
    Log("JavaCall : cannot call %s, its types are not supported",
        Describe(cls, name, signature).c_str());
    return false;
  }
  JNIEnv* env = Env();
  Target target{};
  return env != nullptr && Resolve(env, Key(cls, name, signature), &target);
}

// A default JavaValue stands for a void result as well as for a failure, so the return value alone
// does not tell them apart.
JavaValue JniJavaBackend::CallStatic(const std::string& cls, const std::string& name,
                                     const std::string& signature,
                                     const std::vector<JavaValue>& args) {
  const std::string what = Describe(cls, name, signature);
  const std::optional<JniSignature> parsed = ParseJniSignature(signature);
  JNIEnv* env = Env();
  Target target{};
  if (!parsed || env == nullptr || !Resolve(env, Key(cls, name, signature), &target)) {
    Log("JavaCall : no method %s", what.c_str());
    return {};
  }
  if (args.size() != parsed->parameters.size()) {
    Log("JavaCall : %s takes %zu arguments, not %zu", what.c_str(), parsed->parameters.size(),
        args.size());
    return {};
  }
  // Every local reference of this call goes with its frame.
  if (env->PushLocalFrame(static_cast<jint>(args.size()) + 8) != 0) {
    ClearJavaException(env, what.c_str());
    return {};
  }
  std::vector<jvalue> values(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    if (!ToJava(env, parsed->parameters[i], args[i], &values[i])) {
      ClearJavaException(env, what.c_str());
      Log("JavaCall : argument %zu does not fit %s", i, what.c_str());
      // The frame is pushed by now, so this exit must pop it too.
      env->PopLocalFrame(nullptr);
      return {};
    }
  }
  JavaValue result;
  jobject object = nullptr;
  switch (parsed->result) {
    case JniType::Void:
      env->CallStaticVoidMethodA(target.cls, target.method, values.data());
      break;
    case JniType::Int:
      result = int32_t{env->CallStaticIntMethodA(target.cls, target.method, values.data())};
      break;
    case JniType::Long:
      result = int64_t{env->CallStaticLongMethodA(target.cls, target.method, values.data())};
      break;
    case JniType::Boolean:
      // jboolean is an 8-bit integer; the comparison makes it a bool before it is stored.
      result = env->CallStaticBooleanMethodA(target.cls, target.method, values.data()) != JNI_FALSE;
      break;
    case JniType::String:
    case JniType::Bytes:
      object = env->CallStaticObjectMethodA(target.cls, target.method, values.data());
      break;
  }
  // Checked before the result is used, because after an exception the returned value means
  // nothing.
  if (ClearJavaException(env, what.c_str())) {
    result = {};
  } else if (parsed->result == JniType::String || parsed->result == JniType::Bytes) {
    result = FromJavaObject(env, parsed->result, object);
  }
  // Comes after the conversion, since object is a local reference that dies with the frame.
  env->PopLocalFrame(nullptr);
  return result;
}

}  // namespace tev::host

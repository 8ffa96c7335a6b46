// The Java-call facility over real JNI, for the game running inside a Java VM.
//
// Classes are found through the class loader of the thread that loaded the library (taken at
// JNI_OnLoad time), so look-ups work from any thread, as on Android, where a thread attached
// from native code sees only the system classes through FindClass. Classes and method ids are
// cached; each call runs in its own local-reference frame, so nothing leaks across frames, and
// a Java exception raised by the host is described in the log and cleared.
//
// Parameter and return types: int, long, boolean, String, byte[]; and void returns.
#pragma once

#include <jni.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/platform/JavaCall.h"

namespace tev::host {

class JniJavaBackend : public JavaBackend {
 public:
  // Call on a thread attached to `vm` whose context class loader sees the host's classes
  // (JNI_OnLoad's thread).
  explicit JniJavaBackend(JavaVM* vm);
  ~JniJavaBackend() override;
  JniJavaBackend(const JniJavaBackend&) = delete;
  JniJavaBackend& operator=(const JniJavaBackend&) = delete;

  bool HasStaticMethod(const std::string& cls, const std::string& name,
                       const std::string& signature) override;
  JavaValue CallStatic(const std::string& cls, const std::string& name,
                       const std::string& signature, const std::vector<JavaValue>& args) override;

 private:
  struct Target {
    jclass cls;  // global reference
    jmethodID method;
  };
  using Key = std::tuple<std::string, std::string, std::string>;

  // The current thread's environment, attaching the thread when it is not yet.
  JNIEnv* Env();
  // Null when the class is missing; no exception is left pending.
  jclass FindClass(JNIEnv* env, const std::string& cls);
  bool Resolve(JNIEnv* env, const Key& key, Target* target);

  JavaVM* vm_;
  jobject classLoader_ = nullptr;  // global reference; null when the VM gave none
  jmethodID loadClass_ = nullptr;
  std::map<std::string, jclass> classes_;  // global references
  std::map<Key, Target> methods_;
};

}  // namespace tev::host

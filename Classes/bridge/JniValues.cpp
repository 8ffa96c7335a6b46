#include "bridge/JniValues.h"

#include <cstring>

#include "engine/platform/Log.h"

std::string TextFromJava(JNIEnv* env, jstring text) {
  if (text == nullptr) {
    tev::Log("JNI : null text from the host, taken as empty");
    return {};
  }
  const char* chars = env->GetStringUTFChars(text, nullptr);
  if (chars == nullptr) {  // out of memory; the VM has raised an error
    ClearJavaException(env, "GetStringUTFChars");
    return {};
  }
  // Modified UTF-8 holds no zero byte, so the terminator ends it; strlen also avoids the int
  // length the VM reports, which overflows for texts of more than 2 GB.
  std::string copy(chars, std::strlen(chars));
  env->ReleaseStringUTFChars(text, chars);
  return copy;
}

bool ClearJavaException(JNIEnv* env, const char* where) {
  jthrowable thrown = env->ExceptionOccurred();
  if (thrown == nullptr) return false;
  env->ExceptionClear();
  std::string description = "(no description)";
  jclass type = env->GetObjectClass(thrown);
  jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
  if (toString != nullptr) {
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck()) {
      env->ExceptionClear();
    } else if (text != nullptr) {
      description = TextFromJava(env, text);
      env->DeleteLocalRef(text);
    }
  } else {
    env->ExceptionClear();
  }
  tev::Log("JNI : exception in %s: %s", where, tev::OutsideText(description).c_str());
  env->DeleteLocalRef(type);
  env->DeleteLocalRef(thrown);
  return true;
}

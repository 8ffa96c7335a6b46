// Host values across JNI: texts read as modified UTF-8 into native copies, and pending Java
// exceptions, which are described in the log and cleared so they never reach the VM's caller.
#pragma once

#include <jni.h>

#include <string>

// A copy of the text; empty for a null reference (with one log line) or when the VM cannot
// hand out the characters. The host's characters are released before this returns.
std::string TextFromJava(JNIEnv* env, jstring text);

// When an exception is pending: logs "JNI : exception in <where>: <the exception>", clears
// it and answers true.
bool ClearJavaException(JNIEnv* env, const char* where);

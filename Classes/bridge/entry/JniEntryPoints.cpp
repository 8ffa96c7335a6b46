// The native functions the host declares, under the JNI names of HostProtocol's entry points
// (the tests hold the library's exports against that table): each turns the host's values into
// native copies and runs the entry point (EntryPoints.h).
#include <jni.h>

#include "bridge/JniValues.h"
#include "bridge/entry/EntryPoints.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneAppName(JNIEnv* env, jclass,
                                                                               jstring name) {
  EntryPoints::doneAppName(TextFromJava(env, name));
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneAppVersion(JNIEnv* env,
                                                                                  jclass,
                                                                                  jstring version) {
  EntryPoints::doneAppVersion(TextFromJava(env, version));
}

JNIEXPORT void JNICALL
Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayNation(JNIEnv* env, jclass, jstring nation) {
  EntryPoints::doneGooPlayNation(TextFromJava(env, nation));
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneCountryCode(JNIEnv*, jclass,
                                                                                   jint code) {
  EntryPoints::doneCountryCode(code);
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneLangageCode(JNIEnv*, jclass,
                                                                                   jint code) {
  EntryPoints::doneLangageCode(code);
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlaySavedgameLoad(
    JNIEnv* env, jclass, jstring data) {
  EntryPoints::doneGooPlaySavedgameLoad(TextFromJava(env, data));
}

// The bytes are pinned only while the bridge runs; it copies what it keeps.
JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayMessage(
    JNIEnv* env, jclass, jbyteArray message) {
  if (message == nullptr) {
    EntryPoints::doneGooPlayMessage(nullptr, 0);
    return;
  }
  const jsize length = env->GetArrayLength(message);
  jbyte* bytes = env->GetByteArrayElements(message, nullptr);
  if (bytes == nullptr) {
    ClearJavaException(env, "GetByteArrayElements");
    return;
  }
  EntryPoints::doneGooPlayMessage(bytes, static_cast<size_t>(length));
  env->ReleaseByteArrayElements(message, bytes, 0);
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneInappList(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring list) {
  EntryPoints::doneInappList(TextFromJava(env, list));
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayGameReady(
    JNIEnv* env, jclass, jstring text) {
  EntryPoints::doneGooPlayGameReady(TextFromJava(env, text));
}

JNIEXPORT void JNICALL Java_com_velmorastudio_tiloria_kivo_tevalon_doneGooPlayGameStart(
    JNIEnv* env, jclass, jstring text, jint map, jint role) {
  EntryPoints::doneGooPlayGameStart(TextFromJava(env, text), map, role);
}

JNIEXPORT void JNICALL Java_com_ads_RwdVdAdHelper_GoldRwdVdAdEnd(JNIEnv*, jclass) {
  EntryPoints::GoldRwdVdAdEnd();
}

JNIEXPORT void JNICALL Java_com_ads_RwdVdAdHelper_ItemRwdVdAdEnd(JNIEnv*, jclass) {
  EntryPoints::ItemRwdVdAdEnd();
}

JNIEXPORT void JNICALL Java_com_quenlar_util_CrossManager_NativeCrossSet(
    JNIEnv* env, jclass, jstring os, jstring imgExt, jstring size, jint kind, jstring ownPackage,
    jstring address, jint orientation) {
  EntryPoints::NativeCrossSet(TextFromJava(env, os), TextFromJava(env, imgExt),
                              TextFromJava(env, size), kind, TextFromJava(env, ownPackage),
                              TextFromJava(env, address), orientation);
}

JNIEXPORT void JNICALL Java_com_quenlar_util_MoreManager_NativeMoreSet(
    JNIEnv* env, jclass, jstring os, jstring pictureType, jstring country, jstring ownPackage,
    jstring address, jint screen, jint skip) {
  EntryPoints::NativeMoreSet(TextFromJava(env, os), TextFromJava(env, pictureType),
                             TextFromJava(env, country), TextFromJava(env, ownPackage),
                             TextFromJava(env, address), screen, skip);
}

JNIEXPORT void JNICALL Java_com_quenlar_util_MoreManager_NativeInstallPackage(JNIEnv* env, jclass,
                                                                              jstring package) {
  EntryPoints::NativeInstallPackage(TextFromJava(env, package));
}

}  // extern "C"

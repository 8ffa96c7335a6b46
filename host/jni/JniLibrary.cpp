// What the Java VM sees of the library besides the game's own entry points: the load hook that
// installs the JNI backend of the Java-call facility, and the natives of the driver class
// com.quenlar.tevalon.GameDriver, which runs the game headless.
#include <jni.h>

#include <iterator>

#include "bridge/JniValues.h"
#include "engine/platform/JavaCall.h"
#include "host/HeadlessGame.h"
#include "host/jni/JniJavaBackend.h"

namespace {

// Deleted only when the VM unloads the library: a destructor at process exit could run after
// the VM has gone.
tev::host::JniJavaBackend* g_backend = nullptr;

// The driver's touch phases, in the order of its constants.
constexpr tev::TouchPhase kPhases[] = {tev::TouchPhase::Began, tev::TouchPhase::Moved,
                                       tev::TouchPhase::Ended, tev::TouchPhase::Cancelled};

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  delete g_backend;
  g_backend = new tev::host::JniJavaBackend(vm);
  tev::JavaCall::SetBackend(g_backend);
  return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
  tev::host::EndHeadlessGame();
  tev::JavaCall::SetBackend(nullptr);
  delete g_backend;
  g_backend = nullptr;
}

JNIEXPORT jboolean JNICALL Java_com_quenlar_tevalon_GameDriver_start(JNIEnv* env, jclass,
                                                                     jstring assets,
                                                                     jstring writable) {
  const std::string assetsFolder = TextFromJava(env, assets);
  const std::string writableFolder = TextFromJava(env, writable);
  return tev::host::StartHeadlessGame(assetsFolder, writableFolder) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quenlar_tevalon_GameDriver_step(JNIEnv*, jclass, jint frames) {
  tev::host::StepHeadlessGame(frames);
}

JNIEXPORT jboolean JNICALL Java_com_quenlar_tevalon_GameDriver_touch(JNIEnv*, jclass, jint phase,
                                                                     jint id, jfloat x, jfloat y) {
  if (phase < 0 || phase >= static_cast<jint>(std::size(kPhases))) return JNI_FALSE;
  tev::host::InjectTouch(kPhases[phase], id, tev::Vec2(x, y));
  return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_com_quenlar_tevalon_GameDriver_key(JNIEnv* env, jclass,
                                                                   jstring name, jboolean pressed) {
  return tev::host::InjectKey(TextFromJava(env, name), pressed != JNI_FALSE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_quenlar_tevalon_GameDriver_end(JNIEnv*, jclass) {
  tev::host::EndHeadlessGame();
}

}  // extern "C"

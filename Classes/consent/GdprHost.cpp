// TEMPORARY until the host protocol home lands.
#include <string>
#include "consent/GdprManager.h"
#include "engine/platform/JavaCall.h"
// The result is empty both when the host lacks the method and when its answer holds no string.
std::string gdpr_getDeviceCountry() {
  auto m = tev::JavaCall::FindStaticMethod("com/quenlar/util/GdprManager", "gdpr_getCountry", "()Ljava/lang/String;");
  if (!m) return {};
  const tev::JavaValue v = m->Call();
  const auto* t = std::get_if<std::string>(&v);
  return t ? *t : std::string();
}

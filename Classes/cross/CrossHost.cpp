// TEMPORARY until the host protocol home lands.
#include "cross/CrossHost.h"
#include "engine/platform/JavaCall.h"
namespace {
constexpr const char* kC = "com/quenlar/util/CrossManager";
std::string Text(const char* name) {
  auto m = tev::JavaCall::FindStaticMethod(kC, name, "()Ljava/lang/String;");
  if (!m) return {};
  const tev::JavaValue v = m->Call();
  const auto* t = std::get_if<std::string>(&v);
  return t ? *t : std::string();
}
}
std::string cross_getDeviceCountry() { return Text("cross_getCountry"); }
std::string cross_getDeviceLanguage() { return Text("cross_getLanguage"); }
void cross_goMarketApp(int market, const std::string& package) {
  auto m = tev::JavaCall::FindStaticMethod(kC, "cross_goMarketApp", "(ILjava/lang/String;)V");
  if (m) m->Call({market, package});
}
void cross_sendAnalytics(const std::string& event, const std::string& params) {
  auto m = tev::JavaCall::FindStaticMethod(kC, "cross_sendAnalytics", "(Ljava/lang/String;Ljava/lang/String;)V");
  if (m) m->Call({event, params});
}

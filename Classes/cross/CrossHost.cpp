/*
 * Forwards each call to a host method looked up by its HostProtocol key. The getters return the
 * host's text; the other two do nothing when the method is not found.
 */
#include "cross/CrossHost.h"

#include "bridge/HostProtocol.h"

namespace hp = HostProtocol;

std::string cross_getDeviceCountry() {
  return hp::CallForText(hp::kCrossGetCountry);
}

std::string cross_getDeviceLanguage() {
  return hp::CallForText(hp::kCrossGetLanguage);
}

void cross_goMarketApp(int market, const std::string& package) {
  if (auto method = hp::FindHostMethod(hp::kCrossGoMarketApp)) method->Call({market, package});
}

void cross_sendAnalytics(const std::string& event, const std::string& params) {
  if (auto method = hp::FindHostMethod(hp::kCrossSendAnalytics)) method->Call({event, params});
}

// What the cross-promotion library asks of the host: the device's country and language, the
// store page of a game, and analytics events.
#pragma once

#include <string>

// Empty when the host has no such method.
std::string cross_getDeviceCountry();
std::string cross_getDeviceLanguage();
// The host opens the store page of `package`; `market` is the host's code of the store.
void cross_goMarketApp(int market, const std::string& package);
// An analytics event with its parameters as JSON.
void cross_sendAnalytics(const std::string& event, const std::string& params);

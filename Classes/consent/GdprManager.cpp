/*
 * Decides whether the player still has to be asked for consent, and keeps the answer in the
 * settings store. Creating the manager asks the host for the country; checkGdprOn then settles the
 * matter from it, or starts an IP check when the country is unknown. That check ends in onIpReply
 * or in the timer, whichever comes first. Only a reply that rules the player out closes the
 * question; a failure or a timeout leaves it open.
 */
#include "consent/GdprManager.h"

#include <cmath>

#include "bridge/HostProtocol.h"
#include "bridge/TextPieces.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Log.h"
#include "engine/storage/SettingsStore.h"

#ifndef TEVALON_IP_CHECK_URL
#define TEVALON_IP_CHECK_URL "-IpCheckUrl-"
#endif

namespace {

constexpr const char* kCountryKey = "GDPR_COUNTRY";
constexpr const char* kCheckOnKey = "GDPR_CHECK_ON";
constexpr const char* kAgreeKey = "GDPR_AGREE";
constexpr const char* kTimerKey = "onGdprCheckIpTimer";

// The countries under the rules, in this order.
constexpr const char* kEuCountries[] = {"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE",
                                        "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE",
                                        "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT",
                                        "RO", "SE", "SI", "SK", "IS", "LI", "NO"};

GdprManager* instance = nullptr;
// Bumped by every manager, so a reply for a purged one finds no match.
unsigned generation = 0;

tev::SettingsStore& Store() {
  return tev::GetSettingsStore();
}

// Kept apart from the manager, so an address set before getInstance or before a purge still holds
// afterwards.
std::string& IpCheckAddress() {
  static std::string address = TEVALON_IP_CHECK_URL;
  return address;
}

}  // namespace

GdprManager* GdprManager::getInstance() {
  if (instance == nullptr) {
    ++generation;
    instance = new GdprManager();
    instance->init();
  }
  return instance;
}

void GdprManager::purgeGdprManager() {
  if (instance == nullptr) return;
  GdprManager* manager = instance;
  // Cleared before the release, so a reply arriving later finds no manager to call.
  instance = nullptr;
  ++generation;
  manager->Release();
}

GdprManager::~GdprManager() {
  // The scheduled function captures this, so it must not outlive the manager.
  tev::Director::GetInstance()->GetScheduler()->Unschedule(this, kTimerKey);
}

const std::string& GdprManager::GetIpCheckAddress() {
  return IpCheckAddress();
}

void GdprManager::SetIpCheckAddress(const std::string& address) {
  IpCheckAddress() = address;
}

void GdprManager::init() {
  const std::string country = gdpr_getDeviceCountry();
  // Must come before isEuCountry, which reads the country back from the store. An unknown country
  // also leaves isEu false, which is why checkGdprOn tests countryUnknown first.
  setCountry(country);
  isEu = isEuCountry();
  countryUnknown = iequals(country, "null") || iequals(country, "");
}

// True means the question is still open. With an unknown country it returns true at once, while
// the IP check is still running; a later reply may switch the stored flag off, and the next call
// then returns false.
bool GdprManager::checkGdprOn() {
  if (!getGdprCheckOn()) return false;
  if (countryUnknown) {
    checkIp(GetIpCheckAddress());
  } else if (!isEu) {
    setNoEu();
    return false;
  }
  return true;
}

void GdprManager::checkIp(const std::string& address) {
  ipCheckWaiting = true;
  ipCheckTimedOut = false;
  ipCheckElapsed = 0.0f;
  tev::Director::GetInstance()->GetScheduler()->Schedule(
      this, kTimerKey, [this](float dt) { onGdprCheckIpTimer(dt); }, kTimerInterval,
      tev::Scheduler::kRepeatForever, 0.0f, false);

  tev::HttpRequest request;
  request.method = tev::HttpMethod::Post;
  request.url = address;
  request.connectTimeoutSeconds = kIpCheckSeconds;
  request.readTimeoutSeconds = kIpCheckSeconds;
  // The answer is one letter; anything longer than a page is no answer.
  request.maxReplyBytes = 4096;
  // The reply carries this number instead of a pointer to the manager. A check sent at generation
  // 1 is dropped after a purge (2) and a new manager (3).
  const unsigned from = generation;
  tev::HttpClient::GetInstance().Send(std::move(request), [from](const tev::HttpResponse& reply) {
    if (instance == nullptr || generation != from) return;
    instance->onIpReply(reply.succeeded, reply.body);
  });
}

// A reply does not stop this timer; it runs on to the limit and then only unschedules itself,
// because ipCheckWaiting is already false.
void GdprManager::onGdprCheckIpTimer(float dt) {
  ipCheckElapsed += dt;
  if (ipCheckElapsed < kIpCheckSeconds) return;
  tev::Director::GetInstance()->GetScheduler()->Unschedule(this, kTimerKey);
  if (ipCheckWaiting) {
    ipCheckTimedOut = true;
    ipCheckWaiting = false;
    tev::Log("GdprManager : the IP check timed out; consent stays open");
  }
}

void GdprManager::onIpReply(bool succeeded, const std::string& body) {
  ipCheckWaiting = false;
  // The timeout has already left the question open, so a late reply must not change it.
  if (ipCheckTimedOut) return;
  if (!succeeded) return;
  if (!body.empty() && (body[0] == 'Y' || body[0] == 'y')) return;
  setNoEu();
}

// Both values are stored, so later runs skip the question too until the check flag is switched on
// again.
void GdprManager::setNoEu() {
  setGdprAgree(false);
  setGdprCheckOn(false);
}

bool GdprManager::isEuCountry() const {
  const std::string country = getCountry();
  for (const char* code : kEuCountries) {
    // Only the first two characters count, in either case: "de-AT" matches DE. A shorter text is
    // compared whole and matches nothing.
    if (iequals(std::string_view(country).substr(0, 2), code)) return true;
  }
  return false;
}

bool GdprManager::iequals(std::string_view a, std::string_view b) {
  return EqualsIgnoringCase(a, b);
}

// Every write reaches the disk at once: consent must not be lost to a crash.
std::string GdprManager::getCountry() const {
  return Store().GetString(kCountryKey, "");
}

void GdprManager::setCountry(const std::string& country) {
  Store().SetString(kCountryKey, country);
  Store().Flush();
}

bool GdprManager::getGdprCheckOn() const {
  // On by default, so a player with nothing stored is still checked.
  return Store().GetBool(kCheckOnKey, true);
}

void GdprManager::setGdprCheckOn(bool on) {
  Store().SetBool(kCheckOnKey, on);
  Store().Flush();
}

bool GdprManager::getGdprAgree() const {
  // Without a stored answer, consent counts as not given.
  return Store().GetBool(kAgreeKey, false);
}

void GdprManager::setGdprAgree(bool agree) {
  Store().SetBool(kAgreeKey, agree);
  Store().Flush();
}

std::string gdpr_getDeviceCountry() {
  return HostProtocol::CallForText(HostProtocol::kGdprGetCountry);
}

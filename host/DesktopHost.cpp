/*
 * Answers the game's calls from a table of handlers, filled in the constructor and looked up by
 * class, method name and signature. A handler that owes the game an answer does not call back at
 * once: it queues the work with Later, and OnFrame runs the queue in the next frame step and then
 * updates the overlay. Number codes the host does not handle itself go on to the match object.
 */
#include "host/DesktopHost.h"

#include <utility>

#include "bridge/HostProtocol.h"
#include "bridge/entry/EntryPoints.h"
#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

namespace tev::host {

namespace hp = HostProtocol;

namespace {

// The one kind whose end is reported through GoldRwdVdAdEnd; every other number ends through
// ItemRwdVdAdEnd.
constexpr int kGoldVideo = -1;
// With the default toastSeconds of 2, a quick toast is shown for 1 second.
constexpr float kQuickToastShare = 0.5f;

// A missing argument or one of another type reads as 0, so a handler can ask for an index without
// checking the call first.
int IntArg(const std::vector<JavaValue>& args, size_t index) {
  const auto* value = index < args.size() ? std::get_if<int32_t>(&args[index]) : nullptr;
  return value != nullptr ? *value : 0;
}

std::string TextArg(const std::vector<JavaValue>& args, size_t index) {
  const auto* value = index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
  return value != nullptr ? *value : std::string();
}

// Takes the message by value, so the pointer handed on stays valid for the whole call.
void SendMessage(std::vector<signed char> bytes) {
  EntryPoints::doneGooPlayMessage(bytes.data(), bytes.size());
}

std::string CloudSavePath() {
  return FileUtils::GetWritablePath() + DesktopHost::kCloudSaveFile;
}

}  // namespace

// For "de_DE.UTF-8" the underscore is at 2 and the two characters after it are taken. "de_D" is
// shorter than the 5 characters this needs and gives an empty text, as does a locale with no
// underscore.
std::string CountryOfLocale(const char* locale) {
  if (locale == nullptr) return {};
  const std::string text = locale;
  const size_t underscore = text.find('_');
  if (underscore == std::string::npos || text.size() < underscore + 3) return {};
  return text.substr(underscore + 1, 2);
}

// Cuts at the first of the three separators, or keeps the whole text when there is none. "C.UTF-8"
// is cut to "C", which names no language and so becomes empty.
std::string LanguageOfLocale(const char* locale) {
  if (locale == nullptr) return {};
  const std::string text = locale;
  const size_t end = text.find_first_of("_.@");
  const std::string language = text.substr(0, end);
  return language == "C" || language == "POSIX" ? std::string() : language;
}

// match_ is built from the member settings_, because the parameter has been moved from by then.
// This relies on settings_ being declared before match_ in the class.
DesktopHost::DesktopHost(Settings settings)
    : settings_(std::move(settings)), match_(settings_.match) {
  const auto none = [](const std::vector<JavaValue>&) { return JavaValue(); };
  Declare(hp::kSendNumbers, [this](const std::vector<JavaValue>& args) {
    OnNumbers(IntArg(args, 0), IntArg(args, 1));
    return JavaValue();
  });
  Declare(hp::kSendText, [this](const std::vector<JavaValue>& args) {
    OnText(IntArg(args, 0), TextArg(args, 1));
    return JavaValue();
  });
  // Declared although it does nothing, so that HasStaticMethod still answers true for it.
  Declare(hp::kSendBytes, none);
  Declare(hp::kShowRewardedVideo, [this](const std::vector<JavaValue>& args) {
    PlayRewardedVideo(IntArg(args, 0));
    return JavaValue();
  });
  Declare(hp::kShowInterstitial, [this](const std::vector<JavaValue>&) {
    ShowInterstitial();
    return JavaValue();
  });
  const auto country = [this](const std::vector<JavaValue>&) {
    return JavaValue(settings_.country);
  };
  Declare(hp::kGdprGetCountry, country);
  Declare(hp::kCrossGetCountry, country);
  Declare(hp::kCrossGetLanguage,
          [this](const std::vector<JavaValue>&) { return JavaValue(settings_.language); });
  Declare(hp::kCrossGoMarketApp, [this](const std::vector<JavaValue>& args) {
    const std::string package = TextArg(args, 1);
    Log("DesktopHost : store page of %s", package.c_str());
    Later(
        [this, package] { overlay_.ShowToast("Store page: " + package, settings_.toastSeconds); });
    return JavaValue();
  });
  Declare(hp::kCrossSendAnalytics, [](const std::vector<JavaValue>& args) {
    Log("DesktopHost : analytics %s", TextArg(args, 0).c_str());
    return JavaValue();
  });
  // The hook and the handlers capture this, so the object must stay where it was built.
  frameHook_ = Director::GetInstance()->AddFrameHook([this] { OnFrame(); });
  ConfigurePromotions();
}

DesktopHost::~DesktopHost() {
  // After this no frame step can reach the destroyed host. Work still in the queue is dropped
  // without running.
  Director::GetInstance()->RemoveFrameHook(frameHook_);
}

void DesktopHost::Declare(const HostProtocol::HostMethod& method, Method answer) {
  methods_[Key(method.cls, method.name, method.signature)] = std::move(answer);
}

bool DesktopHost::HasStaticMethod(const std::string& cls, const std::string& name,
                                  const std::string& signature) {
  return methods_.count(Key(cls, name, signature)) != 0;
}

JavaValue DesktopHost::CallStatic(const std::string& cls, const std::string& name,
                                  const std::string& signature,
                                  const std::vector<JavaValue>& args) {
  const auto found = methods_.find(Key(cls, name, signature));
  // A call that was not declared gets an empty JavaValue.
  if (found == methods_.end()) return {};
  return found->second(args);
}

void DesktopHost::OnNumbers(int code, int a) {
  switch (code) {
    case hp::kAppName:
      Later([this] { EntryPoints::doneAppName(settings_.appName); });
      break;
    case hp::kAppVersion:
      Later([this] { EntryPoints::doneAppVersion(settings_.appVersion); });
      break;
    case hp::kSignIn:
    case hp::kSignOut:
      // Both requests are answered with the same letter: its byte is 1 after a sign in and 0 after
      // a sign out.
      Later([code] { SendMessage(hp::MessageWithByte(hp::kSignedIn, code == hp::kSignIn)); });
      break;
    case hp::kGooglePlayLoad:
      Later([] {
        // The file is read when the queue runs, so a save made after the request but before that
        // step is included. No readable file gives an empty text.
        EntryPoints::doneGooPlaySavedgameLoad(FileUtils::ReadText(CloudSavePath()).value_or(""));
      });
      break;
    case hp::kCharge:
      // The store of the desktop sells everything at once; the game checks the index.
      Later([a] { SendMessage(hp::MessageWithByte(hp::kPurchase, static_cast<signed char>(a))); });
      break;
    case hp::kMoreGame:
      Log("DesktopHost : the maker's page of games");
      break;
    default:
      // The match object picks out the codes of a running match, and it needs kGameExit to leave
      // one.
      match_.OnGameMessage(code, a);
      break;
  }
}

void DesktopHost::OnText(int code, const std::string& text) {
  switch (code) {
    case hp::kGooglePlaySave:
      // Written at once instead of being queued. A failure is only logged; the game is not told.
      if (!FileUtils::WriteAtomic(CloudSavePath(), text)) {
        Log("DesktopHost : cloud save not written to %s", CloudSavePath().c_str());
      }
      break;
    case hp::kToastMessage:
      Later([this, text] { overlay_.ShowToast(text, settings_.toastSeconds); });
      break;
    case hp::kQuickToastMessage:
      Later([this, text] { overlay_.ShowToast(text, settings_.toastSeconds * kQuickToastShare); });
      break;
    case hp::kReview:
      Log("DesktopHost : store page of %s", text.c_str());
      break;
    case hp::kUUID:
    default:
      break;
  }
}

// Silencing the game and letting it sound again must stay paired. The 0 goes out only once the
// cover has started, so a refused video does not leave the game silent with no cover whose end
// would send the 1.
void DesktopHost::PlayRewardedVideo(int kind) {
  Later([this, kind] {
    const bool started = overlay_.ShowCover("Rewarded video", settings_.videoSeconds, [kind] {
      // Sound is allowed again before the end of the video is reported, so the game handles that
      // report with its sound already back.
      SendMessage(hp::MessageWithByte(hp::kSoundAllowed, 1));
      if (kind == kGoldVideo) {
        EntryPoints::GoldRwdVdAdEnd();
      } else {
        EntryPoints::ItemRwdVdAdEnd();
      }
    });
    if (started) {
      SendMessage(hp::MessageWithByte(hp::kSoundAllowed, 0));
    } else {
      Log("DesktopHost : a video or an ad already shows, video %d not played", kind);
    }
  });
}

void DesktopHost::ShowInterstitial() {
  Later([this] {
    const bool started = overlay_.ShowCover("Advertisement", settings_.interstitialSeconds, [] {
      SendMessage(hp::MessageWithByte(hp::kSoundAllowed, 1));
    });
    // As with a video, a refused advertisement sends no sound message at all.
    if (started) SendMessage(hp::MessageWithByte(hp::kSoundAllowed, 0));
  });
}

// Called from the constructor, so both pieces of work wait for the first frame step and run in
// this order. Each catalogue is skipped when its address is empty, and the installed packages are
// reported only along with the more-games catalogue.
void DesktopHost::ConfigurePromotions() {
  constexpr const char* kOsKey = "AOS_PACKAGE";
  if (!settings_.crossCatalogue.empty()) {
    Later([this] {
      EntryPoints::NativeCrossSet(kOsKey, "webp", "IMG_URL", 0, settings_.ownPackage,
                                  settings_.crossCatalogue, 1);
    });
  }
  if (!settings_.moreCatalogue.empty()) {
    Later([this] {
      for (const std::string& package : settings_.installed) {
        EntryPoints::NativeInstallPackage(package);
      }
      EntryPoints::NativeMoreSet(kOsKey, "webp", settings_.country, settings_.ownPackage,
                                 settings_.moreCatalogue, 1, 0);
    });
  }
}

void DesktopHost::Later(std::function<void()> work) {
  pending_.push_back(std::move(work));
}

void DesktopHost::OnFrame() {
  // Taken out first: the work may ask for more, which waits for the next step.
  std::vector<std::function<void()>> work;
  // Looping over pending_ itself would break when an item calls Later, since push_back may move
  // the vector's storage.
  work.swap(pending_);
  for (const auto& item : work) item();
  // Runs after the queued work, so a toast or cover started in this step gets its first update in
  // the same step.
  overlay_.Update(Director::GetInstance()->GetDeltaTime());
}

}  // namespace tev::host

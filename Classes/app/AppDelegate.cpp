/*
 * Brings the game from launch to its first scene in a fixed order. The layer callbacks are
 * connected first, then the player state is initialised, then consent and language are settled,
 * and the splash scene starts after all of these. Host calls that arrived too early are replayed
 * last.
 */
#include "app/AppDelegate.h"

#include <algorithm>

#include "app/IntroScene.h"
#include "app/LayerWiring.h"
#include "bridge/entry/EntryPoints.h"
#include "bridge/screens/MultiMatchPopup.h"
#include "consent/GdprManager.h"
#include "engine/base/Director.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

bool AppDelegate::ApplicationDidFinishLaunching() {
  tev::Director* director = tev::Director::GetInstance();
  director->SetAnimationInterval(kFrameInterval);
  director->SetDesignResolutionSize(kDesignWidth, kDesignHeight, tev::ResolutionPolicy::ExactFit);

  ConnectLayers();
  MainManager::GetInstance()->Init();
  MultiMatchPopup::RegisterWithBridge();
  CheckConsent();
  AppSetDefault();

  // Building the splash already reads the safe-area scale and the first-run flag from MainManager,
  // so this must stay after its Init.
  director->RunWithScene(IntroScene::createScene());
  // What the host said before the player was loaded and the writable folder named.
  EntryPoints::RunDeferredCalls();
  return true;
}

void AppDelegate::ApplicationDidEnterBackground() {
  tev::Director::GetInstance()->StopAnimation();
}

void AppDelegate::ApplicationWillEnterForeground() {
  tev::Director::GetInstance()->StartAnimation();
}

void AppDelegate::AppSetDefault() {
  MainManager* main = MainManager::GetInstance();
  const int last = static_cast<int>(MetaInfo::GetInstance()->languageCodeList.size()) - 1;
  // With ten languages last is 9 and index 3 stands; with two, last is 1 and index 1 is used.
  main->languageIndex = std::clamp(kDefaultLanguageIndex, 0, last);
  main->InitTextFromFile();
}

AppDelegate::~AppDelegate() {
  GdprManager::purgeGdprManager();
}

// The outcome is kept in the settings store for the services that need it.
void AppDelegate::CheckConsent() {
  GdprManager::getInstance()->checkGdprOn();
}

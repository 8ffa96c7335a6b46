#include "app/AppDelegate.h"

#include <algorithm>

#include "app/IntroScene.h"
#include "bridge/MultiMatchPopup.h"
#include "engine/base/Director.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"

bool AppDelegate::ApplicationDidFinishLaunching() {
  tev::Director* director = tev::Director::GetInstance();
  director->SetAnimationInterval(kFrameInterval);
  director->SetDesignResolutionSize(kDesignWidth, kDesignHeight, tev::ResolutionPolicy::ExactFit);

  MainManager::GetInstance()->Init();
  MultiMatchPopup::RegisterWithBridge();
  CheckConsent();
  AppSetDefault();

  director->RunWithScene(IntroScene::createScene());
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
  main->languageIndex = std::clamp(kDefaultLanguageIndex, 0, last);
  main->InitTextFromFile();
}

// The consent manager arrives with its own issue; its start-up check goes here.
void AppDelegate::CheckConsent() {}

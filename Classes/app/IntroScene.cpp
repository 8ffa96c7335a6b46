/*
 * Shows the logo on white and then chooses the next scene. Init builds the picture and schedules
 * skip once; skip tries the first-run stage, then the more-games page, then the main scene, and
 * whichever wins replaces the splash through the same short fade.
 */
#include "app/IntroScene.h"

#include "audio/AudioManager.h"
#include "cross/CrossManager.h"
#include "cross/MoreManager.h"
#include "cross/MoreScene.h"
#include "engine/base/Director.h"
#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/base/TransitionFade.h"
#include "engine/nodes/Sprite.h"
#include "scene/GameScene.h"
#include "state/MainManager.h"
#include "state/MetaInfo.h"
#include "ui/MainScene.h"

namespace {

void FadeTo(tev::Scene* scene) {
  tev::Director::GetInstance()->ReplaceScene(
      tev::TransitionFade::Create(IntroScene::kFadeSeconds, scene));
}

}  // namespace

tev::Scene* IntroScene::createScene() {
  tev::Scene* scene = tev::Scene::Create();
  scene->AddChild(create());
  return scene;
}

IntroScene* IntroScene::create() {
  return InitAndAutorelease(new IntroScene());
}

bool IntroScene::Init() {
  if (!Layer::Init()) return false;
  const tev::Vec2 safeArea = MainManager::GetInstance()->safeAreaScale;
  SetScale(safeArea.x, safeArea.y);

  // White over the whole design area whatever the safe-area scale.
  tev::LayerColor* white = tev::LayerColor::Create(tev::Color4B(255, 255, 255, 255),
                                                   GetContentSize().width, GetContentSize().height);
  white->SetIgnoreAnchorPointForPosition(false);
  white->SetAnchorPoint({0.5f, 0.5f});
  white->SetPosition(GetContentSize().width * 0.5f, GetContentSize().height * 0.5f);
  // Cancels the layer's own scale: at a safe-area scale of 0.8 the white gets 1.25, and 0.8 x 1.25
  // = 1. Both components must be non-zero.
  white->SetScale(1.0f / safeArea.x, 1.0f / safeArea.y);
  AddChild(white);

  tev::Sprite* logo = tev::Sprite::Create(kLogo);
  logo->SetPosition(GetContentSize().width * 0.5f, GetContentSize().height * 0.5f);
  AddChild(logo, kLogoZOrder);

  // The promotion after the splash finds its pictures decoded by then.
  if (!MainManager::GetInstance()->isFirstRun) CrossManager::getInstance()->DecodePictures();
  ScheduleOnce([this](float dt) { skip(dt); }, kSplashSeconds, "skip");
  return true;
}

void IntroScene::skip(float) {
  // Must come before the next scene asks for music: until this call the audio manager builds wav
  // paths, afterwards ogg ones.
  AudioManager::GetInstance()->OnCacheDataLoad();
  if (MainManager::GetInstance()->isFirstRun) {
    FadeTo(GameScene::createScene(GAME_MODE_NORMAL, 1, 0, MetaInfo::GetInstance()->extraMoves, ""));
    return;
  }
  if (OpenMoreGames()) return;
  tev::Scene* scene = MainScene::createScene();
  FadeTo(scene);
  // The popup belongs to the main layer inside the scene, not to the transition wrapped around it,
  // which is why the scene is kept in a local. Without a main layer no popup opens.
  if (MainScene* main = MainScene::GetMainLayer(scene)) main->OnCrossPopup();
}

bool IntroScene::OpenMoreGames() {
  if (!MoreManager::getInstance()->isMoreViewOk()) return false;
  // Reached only once the page is certain to open, so a false return changes nothing and skip can
  // go on to the main scene.
  CrossManager::getInstance()->setCrossCDNEnable(false);
  FadeTo(MoreScene::CreateScene());
  return true;
}

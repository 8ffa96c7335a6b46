/*
 * Builds a fixed scene of background, title, hint and up to three sprites, and returns it for the
 * caller to run. The sprite sheet is loaded before its frames are looked up by name.
 */
#include "desktop/DemoScene.h"

#include "engine/base/LayerColor.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace tev::desktop {

Scene* CreateDemoScene() {
  Scene* scene = Scene::Create();
  scene->AddChild(LayerColor::Create({255, 182, 7, 255}), -1);

  Label* title = Label::CreateWithSystemFont("tevalon", "", 72);
  title->SetPosition(360, 1000);
  scene->AddChild(title);
  Label* hint = Label::CreateWithSystemFont(
      "The game is not linked into this build.\n"
      "Run with --gallery to review the art.",
      "", 28, {640, 0}, TextHAlignment::Center);
  hint->SetPosition(360, 860);
  scene->AddChild(hint);

  SpriteFrameCache& frames = SpriteFrameCache::GetInstance();
  frames.AddSpriteFramesWithFile("pList/01_ingame.plist");
  const char* const pictures[] = {"tile/tile00.webp", "ingame_ch_idle00", "tile/tile01.webp"};
  float x = 240;
  for (const char* name : pictures) {
    // A picture whose frame is not in the cache is skipped, but x still advances, so the others
    // keep their places at 240, 360 and 480.
    if (frames.GetSpriteFrameByName(name)) {
      Sprite* sprite = Sprite::CreateWithSpriteFrameName(name);
      sprite->SetPosition(x, 560);
      sprite->SetScale(1.5f);
      scene->AddChild(sprite);
    }
    x += 120;
  }
  return scene;
}

}  // namespace tev::desktop

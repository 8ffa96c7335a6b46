#include "state/StartupJoins.h"

#include "engine/render/SpriteFrameCache.h"
#include "state/TextManager.h"

namespace startup {

void LoadTexts(const std::string& languageCode) {
  TextManager::GetInstance()->ReadTextData(languageCode);
}

void AddSpriteSheet(const char* plistPath) {
  tev::SpriteFrameCache::GetInstance().AddSpriteFramesWithFile(plistPath);
}

// The audio manager is not part of the build yet; until it is, these do nothing and the game
// runs silent.
void ApplyMusicSwitch(bool) {}
void ApplyEffectSwitch(bool) {}
void PreloadSounds() {}

}  // namespace startup

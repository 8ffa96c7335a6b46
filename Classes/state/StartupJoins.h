// Where the player state reaches the text, audio and sprite-sheet layers at start-up and on a
// settings change. Each is one call into the layer that owns the work.
#pragma once

#include <string>

namespace startup {

void LoadTexts(const std::string& languageCode);
void ApplyMusicSwitch(bool on);
void ApplyEffectSwitch(bool on);
void PreloadSounds();
void AddSpriteSheet(const char* plistPath);

}  // namespace startup

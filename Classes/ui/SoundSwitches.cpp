/*
 * Flips the sound settings held by MainManager and names the picture for a given state. Toggling
 * changes no picture, so the caller has to read the new state and set the frame itself.
 */
#include "ui/SoundSwitches.h"

#include "audio/AudioManager.h"
#include "state/MainManager.h"

namespace {
void PlayClick() {
  AudioManager::GetInstance()->playEff("1", false);
}
}  // namespace

const char* MusicSwitchFrame(bool on) {
  return on ? "side/side_option_bgm_on.webp" : "side/side_option_bgm_off.webp";
}

const char* EffectSwitchFrame(bool on) {
  return on ? "side/side_option_effect_on.webp" : "side/side_option_effect_off.webp";
}

void ToggleMusic() {
  PlayClick();
  MainManager* main = MainManager::GetInstance();
  main->SetSound_Bgm(!main->GetSound_Bgm());
}

void ToggleEffects() {
  MainManager* main = MainManager::GetInstance();
  main->SetSound_Eff(!main->GetSound_Eff());
  PlayClick();
}

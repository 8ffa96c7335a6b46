// The music and effect switches that the pause popup and the option panel share: what a tap
// does and which picture shows each state.
#pragma once

// "side/side_option_bgm_on.webp" / "..._off.webp"; localize before use.
const char* MusicSwitchFrame(bool on);
// "side/side_option_effect_on.webp" / "..._off.webp"; localize before use.
const char* EffectSwitchFrame(bool on);

// Plays the click, then turns the music on or off (saved at once).
void ToggleMusic();
// Turns the effects on or off (saved at once), then plays the click, so it is heard only when
// effects come on.
void ToggleEffects();

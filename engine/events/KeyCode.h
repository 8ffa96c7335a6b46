// The keys the game listens to. The platform maps its own keys onto these (the desktop maps
// Escape and Backspace to Back, a game controller's Start to Pause).
#pragma once

namespace tev {

enum class KeyCode {
  None,
  Back,
  Up,
  Down,
  Left,
  Right,
  Pause,  // a game controller's Start, the keyboard's Pause
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};

// "Back", "Up", "A" ... for logs and scripts; KeyFromName is its inverse (None if unknown).
const char* KeyName(KeyCode key);
KeyCode KeyFromName(const char* name);

}  // namespace tev

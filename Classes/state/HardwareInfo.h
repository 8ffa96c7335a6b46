// The device settings, saved as the hardware file on every change.
#pragma once

struct HardwareInfo {
  bool agree_kr = false;
  int control = 1;  // 0 pad on the left, 1 pad on the right, 2 dragging on the board
  bool sound_bgm = true;
  bool sound_eff = true;
  bool push = true;
};

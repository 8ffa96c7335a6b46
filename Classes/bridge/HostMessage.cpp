#include "bridge/HostMessage.h"

size_t RequiredMessageLength(signed char code) {
  switch (code) {
    case 'c':  // map number; the text may be empty, and the bridge terminates it
    case 'p':  // signed in
    case 'x':  // sound allowed
    case 'z':  // product index
      return 2;
    case 'e':  // opponent's boxes on goals
    case 'w':  // gold amount
      return 5;
    default:
      return 1;
  }
}

int32_t ReadMessageInt(const signed char* bytes) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(value);
}

// The wire format of the host's lettered messages: byte 0 is the code, the payload follows.
// Integers are four bytes, most significant first, each byte taken as unsigned.
#pragma once

#include <cstddef>
#include <cstdint>

// The bytes a message with this code must carry, the code included. Unknown codes carry
// nothing more.
size_t RequiredMessageLength(signed char code);

// The integer in the four bytes at `bytes`.
int32_t ReadMessageInt(const signed char* bytes);

// The device identifier: an RFC 4122 style time-based UUID whose node bytes come from a
// generator seeded with the current second. Only the node is kept, so the stored identifier
// depends on nothing but the second in which it was made.
#include <cinttypes>
#include <cstdio>

#include "engine/platform/Clock.h"
#include "state/FileManager.h"

namespace {

// Intervals of 100 ns from 1582-10-15 (the Gregorian reform) to 1970-01-01.
constexpr uint64_t kGregorianToUnix = 122192928000000000ULL;

uint32_t g_randState = 0;

uint32_t CurrentSecond() {
  return static_cast<uint32_t>(tev::NowSeconds());
}

}  // namespace

int FileManager::_rand() {
  g_randState = g_randState * 214013u + 2531011u;
  return static_cast<int>((g_randState >> 16) & 0x7FFF);
}

void FileManager::get_system_time(uint64_t* time) {
  const int64_t micros = tev::NowMicroseconds();
  const int64_t seconds = tev::NowSeconds();
  const int64_t fraction = micros - seconds * 1000000;
  *time = static_cast<uint64_t>(seconds) * 10000000ULL + static_cast<uint64_t>(fraction) * 10ULL +
          kGregorianToUnix;
}

void FileManager::get_random(unsigned char* bytes) {
  g_randState = CurrentSecond();
  for (int i = 0; i < 7; ++i) {
    const int r = _rand();
    bytes[2 * i] = static_cast<unsigned char>(r & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(r >> 8);
  }
}

bool FileManager::M_Create_UUID(char* buffer) {
  uint64_t time = 0;
  get_system_time(&time);

  unsigned char random[14];
  get_random(random);
  unsigned char node[6];
  for (int i = 0; i < 6; ++i) node[i] = random[i];
  node[0] |= 0x01;  // multicast bit: marks the node as not a real hardware address

  g_randState = CurrentSecond();
  const int clockSequence = _rand();

  std::snprintf(buffer, 37, "%08" PRIX32 "-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                static_cast<uint32_t>(time & 0xFFFFFFFFu),
                static_cast<unsigned>((time >> 32) & 0xFFFF),
                static_cast<unsigned>(((time >> 48) & 0xFFFF) | 0x1000),
                static_cast<unsigned>(((clockSequence >> 8) & 0x3F) | 0x80),
                static_cast<unsigned>(clockSequence & 0xFF), node[0], node[1], node[2], node[3],
                node[4], node[5]);
  return true;
}

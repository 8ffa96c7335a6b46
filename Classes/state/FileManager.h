// The files the game keeps between runs, in the engine's writable folder: the user record
// ("userInfo.json"), the device settings ("hardwareInfo.json"), the device identifier ("UUID")
// and one ghost file per map played in a match ("mapData_G<map>.txt"). Also reads the packaged
// stage files. Every write goes through the engine's atomic write, so a crash at any moment
// leaves the old file or the new one, never a torn one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MapFile.h"
#include "state/HardwareInfo.h"
#include "state/TemplateSingleton.h"
#include "state/UserInfo.h"

class FileManager : public TemplateSingleton<FileManager> {
 public:
  // Saved files are read in one block of at most this many bytes: a guard against absurd
  // input. A record of 1000 stages takes about 6 kB, and 24 344 bytes at its heaviest.
  static constexpr size_t kReadLimit = 65535;

  std::string ParseUserFile_ToStr(const UserInfo* info) const;
  // Null (and one log line) when the text is not a whole user record, or when the record
  // could outgrow the read limit as the game plays on. Such a text must never be written as
  // the user file.
  std::unique_ptr<UserInfo> ParseUserFile_ToInfo(std::string_view text) const;
  void WriteUserFile(const UserInfo* info) const;
  void WriteUserFile(std::string_view text) const;
  // Null when there is no readable record. A file that exists but is damaged is kept aside
  // under a name saying so and counts as missing.
  std::unique_ptr<UserInfo> ReadUserFile() const;

  void WriteHardFile(const HardwareInfo* info) const;
  // Null when there is no file; a file that is not a JSON object is kept aside as
  // ReadUserFile does. Members that cannot be read take their defaults, with one log line,
  // and the file is rewritten. Also tells MainManager whether the file lacked "agree_kr".
  std::unique_ptr<HardwareInfo> ReadHardFile() const;

  void WriteUUID(const std::string& uuid) const;
  // The first line of the file, at most 99 characters; empty when there is none.
  std::string ReadUUID() const;

  void WriteGhostFile(int map, const std::vector<int>& samples) const;
  // Empty when the file is missing, damaged or has no "ghostList".
  std::vector<int> ReadGhostFile(int map) const;

  // Stage `map` from the packaged "mapData/mapData<map>.json"; null (and one log line naming
  // the file and the reason) when it is missing or rejected.
  std::unique_ptr<MapFileData> ReadMapFile(int map) const;

  // Identifier creation: a time-based UUID text of 36 characters plus the terminating zero
  // into `buffer` (37 bytes). Time and seed come from the engine's wall clock.
  bool M_Create_UUID(char* buffer);
  // 100-nanosecond intervals since 1582-10-15.
  void get_system_time(uint64_t* time);
  // 14 bytes drawn from the generator seeded with the current second.
  void get_random(unsigned char* bytes);
  // The 15-bit linear congruential generator the identifier is drawn from.
  int _rand();

 private:
  static std::string PathOf(std::string_view name);
  // The user record of a text from the file or the host; null with the reason.
  static std::unique_ptr<UserInfo> UserRecordOf(std::string_view text, std::string* error);
  static std::string GhostFileName(int map);
};

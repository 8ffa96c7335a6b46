/*
 * Looks a relative path up in a fixed table of synthesiser functions, runs the match and encodes
 * its samples to that path under the root folder.
 */
#include "tools/assetgen/Sounds.h"

#include <filesystem>
#include <map>
#include <stdexcept>

#include "tools/assetgen/Effects.h"
#include "tools/assetgen/Music.h"
#include "tools/assetgen/OggVorbis.h"

namespace assetgen {

void WriteSound(const std::string& root, const std::string& path) {
  // The map sorts by path, so the index behind the serial follows path order: bgm/7.ogg is 0,
  // eff/1.ogg is 2. Adding a path shifts the serials of those sorted after it.
  static const std::map<std::string, Audio (*)()> kSounds = {
      {"audio/ogg/bgm/7.ogg", GameMusic},        {"audio/ogg/bgm/8.ogg", ResultMusic},
      {"audio/ogg/eff/1.ogg", ClickEffect},      {"audio/ogg/eff/2.ogg", PushEffect},
      {"audio/ogg/eff/3.ogg", StepEffect},       {"audio/ogg/eff/4.ogg", BombEffect},
      {"audio/ogg/eff/5.ogg", TeleportEffect},   {"audio/ogg/eff/6.ogg", ResultEffect},
      {"audio/ogg/eff/snd05.ogg", RefuseEffect}, {"audio/ogg/eff/snd07.ogg", PurchaseEffect},
  };
  const auto sound = kSounds.find(path);
  // Thrown before any folder is created.
  if (sound == kSounds.end()) throw std::runtime_error("no sound for " + path);
  const std::filesystem::path file = std::filesystem::path(root) / path;
  std::filesystem::create_directories(file.parent_path());
  // The serial only has to be fixed; the position in the table keeps streams apart.
  const uint32_t serial =
      0x7e7a0000u + static_cast<uint32_t>(std::distance(kSounds.begin(), sound));
  WriteOggVorbis(sound->second(), file.string(), serial);
}

}  // namespace assetgen
